#pragma once
// The game's upload request around the client's body, and a plain socket to send it (or a
// damaged copy of it) the way a phone on a bad network might.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameUpload.h"

namespace server::test {

// The whole POST of `body` to the upload path, headers as the client sends them.
std::string uploadRequest(const std::string& boundary, const std::string& body,
                          std::optional<std::size_t> contentLength = {});

std::string getRequest(const std::string& target);

struct RawResponse {
    int status = 0;
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string header(const std::string& lowerName) const;
};

class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void send(const std::string& bytes);
    // Tells the server no more bytes come, as a phone losing its network half-way does.
    void finishSending();
    // The next answer, or nothing when the server closed the connection without one.
    std::optional<RawResponse> receive();

  private:
    bool fill();
    int socket_ = -1;
    std::string buffer_;
};

// One request on a fresh connection.
std::optional<RawResponse> exchange(int port, const std::string& request);

}  // namespace server::test
