#pragma once
// The parts of one backup upload as the multipart reader hands them over, held to the one
// form the game sends: "Filename", "device_id" and optionally "log_data", then the save as
// "uploaded_file", then "Upload" last. Nothing outside that form is accepted.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "BackupStore.h"

namespace server {

struct Refusal {
    int status;  // 400 for a malformed upload, 413 for one too large
    std::string reason;
};

class UploadForm {
  public:
    static constexpr std::string_view SAVE_FILE_NAME = "tolvemarsave.dat";

    UploadForm(std::size_t maxSaveBytes, std::size_t maxLogBytes);

    // A part's header; its content follows through `addContent`.
    void beginPart(std::string name, std::string filename);
    void addContent(std::string_view bytes);

    // The backup, or why the upload is refused.
    std::variant<Backup, Refusal> finish() const;

  private:
    struct Part {
        std::string name;
        std::string filename;
        std::string content;
        bool tooLong = false;
    };
    std::size_t limitOf(const std::string& name) const;
    std::variant<Backup, Refusal> check() const;

    std::size_t maxSaveBytes_;
    std::size_t maxLogBytes_;
    std::vector<Part> parts_;
    bool unknownPart_ = false;
};

}  // namespace server
