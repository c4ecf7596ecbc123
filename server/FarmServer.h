#pragma once
// The game's web server: the news line, and the upload, list and download of save backups,
// at the paths the game calls. Every answer is plain text that is never cached; nothing a
// client sends is used as a path.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "BackupStore.h"
#include "NewsLine.h"
#include "RequestLog.h"
#include "ServerConfig.h"

namespace httplib {
class ContentReader;
struct Request;
struct Response;
class Server;
}  // namespace httplib

namespace server {

class FarmServer {
  public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

    // The store, the news line and the log must outlive the server.
    FarmServer(ServerConfig config, BackupStore& store, const NewsLine& news, RequestLog& log,
               Clock clock);
    ~FarmServer();
    FarmServer(const FarmServer&) = delete;
    FarmServer& operator=(const FarmServer&) = delete;

    // Binds the configured address; port 0 takes a free one. Returns the port, or throws
    // std::runtime_error when the address cannot be bound.
    int bind();
    // Serves until `stop`; call after `bind`.
    void listen();
    // Safe from any thread, also before `listen` has begun.
    void stop();

  private:
    void route();
    void list(const httplib::Request& req, httplib::Response& res);
    void download(const httplib::Request& req, httplib::Response& res);
    void upload(const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& reader);

    const ServerConfig config_;
    BackupStore& store_;
    const NewsLine& news_;
    RequestLog& log_;
    Clock clock_;
    std::unique_ptr<httplib::Server> http_;
    std::atomic<bool> listening_ = false;
    std::atomic<bool> stopping_ = false;
};

}  // namespace server
