#include "FarmServer.h"

#include <httplib.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <thread>

#include "InputRules.h"
#include "UploadForm.h"

namespace server {

namespace {

constexpr const char* TEXT = "text/plain; charset=utf-8";
constexpr const char* SITE_TEXT =
    "Golzar (\xDA\xAF\xD9\x84\xD8\xB2\xD8\xA7\xD8\xB1)\n"
    "This server keeps the farm's backups and its news line.\n";

// Route patterns are regular expressions: the dots are escaped.
const std::string FEED = R"(/game/update_feed\.php)";
const std::string UPLOAD = R"(/game/save_upload\.php)";
const std::string LIST = R"(/game/save_list\.php)";
const std::string DOWNLOAD = R"(/game/save_download\.php)";

// What the request log should know of the request this thread is answering. The logger runs
// on the thread that answered, right after the answer is written.
struct RequestNote {
    std::string deviceId;
    std::string refusal;
};
thread_local RequestNote note;

void answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, TEXT);
}

void refuse(httplib::Response& res, int status, std::string reason) {
    answer(res, status, reason + "\n");
    note.refusal = std::move(reason);
}

// The empty text when the query holds exactly the named parameters, each once.
std::string checkQuery(const httplib::Request& req, std::initializer_list<const char*> names) {
    for (const auto& [name, value] : req.params) {
        bool known = false;
        for (const char* n : names)
            known |= name == n;
        if (!known)
            return "unexpected parameter";
    }
    for (const char* n : names) {
        if (req.get_param_value_count(n) != 1)
            return std::string(n) + " must be given once";
    }
    return {};
}

// The device named by the query, or nothing after refusing the request.
std::optional<std::string> queryDevice(const httplib::Request& req, httplib::Response& res,
                                       std::initializer_list<const char*> names) {
    if (auto fault = checkQuery(req, names); !fault.empty()) {
        refuse(res, 400, fault);
        return std::nullopt;
    }
    auto device = req.get_param_value("device_id");
    if (!isDeviceId(device)) {
        refuse(res, 400, "device_id is malformed");
        return std::nullopt;
    }
    note.deviceId = device;
    return device;
}

// Reads and drops a body nobody wants, so the connection can carry the next request.
void drain(const httplib::Request& req, const httplib::ContentReader& reader) {
    if (req.is_multipart_form_data())
        reader([](const httplib::MultipartFormData&) { return true; },
               [](const char*, std::size_t) { return true; });
    else
        reader([](const char*, std::size_t) { return true; });
}

std::string reasonOf(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 408:
            return "request too slow";
        case 413:
            return "request too large";
        case 414:
            return "address too long";
        case 415:
            return "unsupported body";
        case 500:
            return "internal error";
        default:
            return "error " + std::to_string(status);
    }
}

void wrongMethod(httplib::Response& res, const char* allowed) {
    res.set_header("Allow", allowed);
    refuse(res, 405, "method not allowed");
}

}  // namespace

FarmServer::FarmServer(ServerConfig config, BackupStore& store, const NewsLine& news,
                       RequestLog& log, Clock clock)
    : config_(std::move(config)),
      store_(store),
      news_(news),
      log_(log),
      clock_(std::move(clock)),
      http_(std::make_unique<httplib::Server>()) {
    const std::size_t threads = config_.threadCount();
    // The library takes ownership of the queue it is handed and deletes it at the end.
    http_->new_task_queue = [threads] {
        return std::make_unique<httplib::ThreadPool>(threads).release();
    };
    // Without it replies on loopback wait for the peer's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(config_.keepAliveMax);
    http_->set_keep_alive_timeout(config_.keepAliveTimeoutS);
    http_->set_read_timeout(config_.readTimeoutS, 0);
    http_->set_write_timeout(config_.readTimeoutS, 0);
    http_->set_payload_max_length(config_.maxPayloadBytes);
    http_->set_default_headers({{"Cache-Control", "no-store"}});
    route();
}

FarmServer::~FarmServer() = default;

void FarmServer::route() {
    http_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        note = {};
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Whatever failed, the client reads text, never the library's HTML page.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty()) {
                const std::string reason = reasonOf(res.status);
                answer(res, res.status, reason + "\n");
                if (note.refusal.empty())
                    note.refusal = reason;
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            std::string reason = "internal error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reason = e.what();
            } catch (...) {
            }
            answer(res, 500, "internal error\n");
            note.refusal = reason;
        });
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_.write({req.remote_addr, req.method, req.path, res.status, note.deviceId,
                    res.body.size(), note.refusal},
                   clock_());
        note = {};
    });

    http_->Get(
        "/", [](const httplib::Request&, httplib::Response& res) { answer(res, 200, SITE_TEXT); });
    http_->Get(FEED, [this](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, news_.text());
    });
    http_->Get(LIST,
               [this](const httplib::Request& req, httplib::Response& res) { list(req, res); });
    http_->Get(DOWNLOAD,
               [this](const httplib::Request& req, httplib::Response& res) { download(req, res); });
    http_->Post(UPLOAD, [this](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) { upload(req, res, reader); });

    // Every other method on the game's paths is refused as such, after reading its body.
    const auto refuseBody = [](const char* allowed) {
        return [allowed](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) {
            drain(req, reader);
            wrongMethod(res, allowed);
        };
    };
    const auto refuseBare = [](const char* allowed) {
        return [allowed](const httplib::Request&, httplib::Response& res) {
            wrongMethod(res, allowed);
        };
    };
    for (const std::string& path : {std::string("/"), FEED, LIST, DOWNLOAD}) {
        http_->Post(path, refuseBody("GET, HEAD"));
        http_->Put(path, refuseBody("GET, HEAD"));
        http_->Patch(path, refuseBody("GET, HEAD"));
        http_->Delete(path, refuseBody("GET, HEAD"));
        http_->Options(path, refuseBare("GET, HEAD"));
    }
    http_->Get(UPLOAD, refuseBare("POST"));
    http_->Put(UPLOAD, refuseBody("POST"));
    http_->Patch(UPLOAD, refuseBody("POST"));
    http_->Delete(UPLOAD, refuseBody("POST"));
    http_->Options(UPLOAD, refuseBare("POST"));
}

void FarmServer::list(const httplib::Request& req, httplib::Response& res) {
    const auto device = queryDevice(req, res, {"device_id"});
    if (!device)
        return;
    std::string body;
    for (const auto id : store_.list(*device))
        body += std::to_string(id) + ";";
    answer(res, 200, body);
}

void FarmServer::download(const httplib::Request& req, httplib::Response& res) {
    const auto device = queryDevice(req, res, {"device_id", "save_id"});
    if (!device)
        return;
    const auto saveId = parseSaveId(req.get_param_value("save_id"));
    if (!saveId)
        return refuse(res, 400, "save_id is malformed");
    const auto save = store_.load(*device, *saveId);
    if (!save)
        return refuse(res, 404, "no such backup");
    answer(res, 200, *save);
}

void FarmServer::upload(const httplib::Request& req, httplib::Response& res,
                        const httplib::ContentReader& reader) {
    // The game never compresses its uploads, and the library would inflate a compressed
    // body past every size limit; it is refused unread, and the client told not to send
    // another request on this connection.
    if (const auto coding = req.get_header_value("Content-Encoding");
        !coding.empty() && coding != "identity") {
        res.set_header("Connection", "close");
        return refuse(res, 415, "compressed uploads are not accepted");
    }
    if (!req.is_multipart_form_data()) {
        drain(req, reader);
        return refuse(res, 400, "expected multipart/form-data");
    }
    UploadForm form(config_.maxSaveBytes, config_.maxLogBytes);
    // The read timeout bounds each wait; this bounds a body sent a byte at a time.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(config_.uploadDeadlineS);
    bool late = false;
    const auto inTime = [&] {
        late = late || std::chrono::steady_clock::now() > deadline;
        return !late;
    };
    // The game's body has no line end after its closing delimiter, which makes the reader
    // report failure (and set 400) after it has delivered every part; the form itself
    // decides whether the upload is whole.
    reader(
        [&](const httplib::MultipartFormData& part) {
            form.beginPart(part.name, part.filename);
            return inTime();
        },
        [&](const char* data, std::size_t size) {
            form.addContent({data, size});
            return inTime();
        });
    if (late)
        return refuse(res, 408, "upload too slow");
    if (res.status == 413)
        return refuse(res, 413, "request too large");
    auto result = form.finish();
    if (const auto* refusal = std::get_if<Refusal>(&result))
        return refuse(res, refusal->status, refusal->reason);
    const auto& backup = std::get<Backup>(result);
    note.deviceId = backup.deviceId;
    const auto stored = store_.store(backup, clock_(), config_.uploadIntervalMs);
    if (stored.outcome == StoreResult::Outcome::TooSoon) {
        res.set_header("Retry-After", std::to_string((config_.uploadIntervalMs + 999) / 1000));
        return refuse(res, 429, "too many uploads from this device");
    }
    answer(res, 200, "1");
}

int FarmServer::bind() {
    const bool any = config_.port == 0;
    const int port = any ? http_->bind_to_any_port(config_.address)
                         : (http_->bind_to_port(config_.address, config_.port) ? config_.port : -1);
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + config_.address + ":" +
                                 std::to_string(config_.port));
    }
    return port;
}

void FarmServer::listen() {
    listening_ = true;
    if (!stopping_)
        http_->listen_after_bind();
    listening_ = false;
}

void FarmServer::stop() {
    stopping_ = true;
    // A stop that comes while `listen` is starting waits until the library can take it.
    while (listening_ && !http_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace server
