/*
 * Talks HTTP/1.1 to a server on loopback over a plain socket, so that tests decide each byte sent
 * and how the connection ends. The request functions only build text; a RawConnection sends it and
 * parses the answer. Received bytes collect in a buffer that lives as long as the connection, so
 * several answers can be read in turn from one connection.
 */
#include "ClientUpload.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace server::test {

// `body` must already contain its multipart delimiters, as `boundary` goes into the header only.
// `contentLength` can announce a size other than the body's real one.
std::string uploadRequest(const std::string& boundary, const std::string& body,
                          std::optional<std::size_t> contentLength) {
    return "POST /game/save_upload.php HTTP/1.1\r\n"
           "Host: 127.0.0.1\r\n"
           "Content-Type: multipart/form-data; boundary=" +
           boundary +
           "\r\n"
           "Cache-Control: no-cache\r\n"
           "Content-Length: " +
           std::to_string(contentLength.value_or(body.size())) + "\r\n\r\n" + body;
}

std::string getRequest(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Names are stored in lower case, so the argument must be too. A missing header and an empty one
// look the same.
std::string RawResponse::header(const std::string& lowerName) const {
    const auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

RawConnection::RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ < 0 ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
}

RawConnection::~RawConnection() {
    ::close(socket_);
}

void RawConnection::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would end the test program.
        const auto n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // The server may answer and close before reading a refused body to its end.
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// Closes the sending side only: the server sees the end of the input, and its answer can still be
// received.
void RawConnection::finishSending() {
    ::shutdown(socket_, SHUT_WR);
}

// Adds what has arrived to the buffer. False means a timeout, an error or a close by the server,
// without telling which.
bool RawConnection::fill() {
    pollfd ready{socket_, POLLIN, 0};
    // Long enough for any answer of a server on loopback, short enough to fail a test fast.
    if (::poll(&ready, 1, 20000) <= 0)
        return false;
    char chunk[65536];
    const auto n = ::recv(socket_, chunk, sizeof chunk, 0);
    if (n <= 0)
        return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::optional<RawResponse> RawConnection::receive() {
    std::size_t headEnd;
    // The buffer is searched before reading, since an earlier read may already have brought in
    // this answer.
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill())
            return std::nullopt;
    }
    RawResponse response;
    const std::string head = buffer_.substr(0, headEnd);
    // In "HTTP/1.1 200 OK" the first space is at 8, so the three characters from 9 give 200.
    response.status = std::stoi(head.substr(head.find(' ') + 1, 3));
    std::size_t at = head.find("\r\n");
    // `at` stands on the line break before the next header. The last header has none after it, so
    // `next` becomes npos and ends the loop.
    while (at != std::string::npos && at < head.size()) {
        const auto next = head.find("\r\n", at + 2);
        const auto line =
            head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto value = line.substr(line.find_first_not_of(' ', colon + 1));
            response.headers.emplace(name, value);
        }
        at = next;
    }
    // An answer without a content-length is taken to have an empty body.
    const auto length = static_cast<std::size_t>(std::stoul(
        response.header("content-length").empty() ? "0" : response.header("content-length")));
    while (buffer_.size() < headEnd + 4 + length) {
        if (!fill())
            return std::nullopt;
    }
    response.body = buffer_.substr(headEnd + 4, length);
    // Removes just this answer, so that bytes of a following one stay for the next call.
    buffer_.erase(0, headEnd + 4 + length);
    return response;
}

std::optional<RawResponse> exchange(int port, const std::string& request) {
    RawConnection connection(port);
    connection.send(request);
    return connection.receive();
}

}  // namespace server::test
