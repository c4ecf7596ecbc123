#pragma once
// One line per request for the operator: never a save's or a log's content, and the device
// id only as a keyed hash, since knowing the id is all it takes to read a device's backups.

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace server {

class RequestLog {
  public:
    // An empty salt is replaced by a random one: tags then match only within one run.
    RequestLog(std::ostream& out, std::string salt);

    // Twelve hex digits standing for the device in the log.
    std::string deviceTag(std::string_view deviceId) const;

    struct Entry {
        std::string_view remote;
        std::string_view method;
        std::string_view path;
        int status = 0;
        std::string_view deviceId;  // empty when the request named none that was valid
        std::size_t bodyBytes = 0;
        std::string_view refusal;  // why a request was refused
    };
    void write(const Entry& entry, std::int64_t nowMs);

  private:
    std::ostream& out_;
    std::string salt_;
    std::mutex mutex_;
};

}  // namespace server
