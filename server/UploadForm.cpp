/*
 * Collects the parts of one upload and decides whether they make a valid backup. beginPart opens a
 * part and addContent appends to the latest one; both merely note trouble, so that reading can go
 * on. finish turns those notes into a Refusal, or else lets check compare the parts with the
 * expected form. Nothing clears the state, so each upload needs its own object.
 */
#include "UploadForm.h"

#include <algorithm>
#include <stdexcept>

#include "InputRules.h"
#include "text/UnicodeText.h"

namespace server {

namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view SUBMIT = "Submit Query";
// Short fields hold a file name, a device id or the submit caption.
constexpr std::size_t SHORT_FIELD_BYTES = 64;
constexpr std::size_t MAX_PARTS = 8;

const std::vector<std::string_view> KNOWN = {"Filename", "device_id", "log_data", "uploaded_file",
                                             "Upload"};

Refusal malformed(std::string reason) {
    return {400, std::move(reason)};
}

bool isLogText(std::string_view text) {
    // A zero byte is valid UTF-8, so the conversion below would let it through.
    if (text.find('\0') != std::string_view::npos)
        return false;
    try {
        // The converted text is dropped; the call is made for its exception on malformed input.
        text::utf8ToUtf32(text, text::MalformedUtf8::Throw);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

UploadForm::UploadForm(std::size_t maxSaveBytes, std::size_t maxLogBytes)
    : maxSaveBytes_(maxSaveBytes), maxLogBytes_(maxLogBytes) {}

void UploadForm::beginPart(std::string name, std::string filename) {
    // A repeated known name is still accepted here and refused later by check; the cap on parts
    // bounds what repeats can make the server hold.
    if (parts_.size() == MAX_PARTS || std::find(KNOWN.begin(), KNOWN.end(), name) == KNOWN.end()) {
        unknownPart_ = true;
        return;
    }
    parts_.push_back({std::move(name), std::move(filename), {}, false});
}

std::size_t UploadForm::limitOf(const std::string& name) const {
    // Two bytes more than the save may have, for the line end that check strips: a limit of 1000
    // admits 1002 bytes of content.
    if (name == "uploaded_file")
        return maxSaveBytes_ + CRLF.size();
    if (name == "log_data")
        return maxLogBytes_;
    return SHORT_FIELD_BYTES;
}

void UploadForm::addContent(std::string_view bytes) {
    if (unknownPart_ || parts_.empty())
        return;
    Part& part = parts_.back();
    if (part.tooLong)
        return;
    // Over the limit the rest is read and dropped, so the answer still reaches the client.
    if (part.content.size() + bytes.size() > limitOf(part.name)) {
        part.tooLong = true;
        // clear alone keeps the capacity; shrink_to_fit asks for the memory back.
        part.content.clear();
        part.content.shrink_to_fit();
        return;
    }
    part.content.append(bytes);
}

std::variant<Backup, Refusal> UploadForm::finish() const {
    // An unknown part wins over an oversized one, so an upload with both gets 400, not 413.
    if (unknownPart_)
        return malformed("unexpected part");
    for (const auto& part : parts_) {
        if (part.tooLong)
            return Refusal{413, part.name + " is too large"};
    }
    return check();
}

std::variant<Backup, Refusal> UploadForm::check() const {
    const auto find = [&](std::string_view name) -> const Part* {
        const auto it = std::find_if(parts_.begin(), parts_.end(),
                                     [&](const Part& p) { return p.name == name; });
        return it == parts_.end() ? nullptr : &*it;
    };
    // With repeats refused first, the part that find returns is the only one of its name.
    for (const auto name : KNOWN) {
        const auto n = std::count_if(parts_.begin(), parts_.end(),
                                     [&](const Part& p) { return p.name == name; });
        if (n > 1)
            return malformed(std::string(name) + " is given more than once");
    }
    // The reader hands over the last part's text only once the delimiter after it has
    // arrived, so a whole "Submit Query" in the last part means the body was not cut off.
    if (parts_.empty() || parts_.back().name != "Upload" || parts_.back().content != SUBMIT)
        return malformed("the upload is incomplete");
    const Part* fileName = find("Filename");
    if (!fileName || fileName->content != SAVE_FILE_NAME || !fileName->filename.empty())
        return malformed("Filename must be " + std::string(SAVE_FILE_NAME));
    const Part* device = find("device_id");
    if (!device || !device->filename.empty() || !isDeviceId(device->content))
        return malformed("device_id is malformed");
    const Part* file = find("uploaded_file");
    if (!file || file->filename != SAVE_FILE_NAME)
        return malformed("uploaded_file is missing");
    // The game ends the file part with two line ends; the reader keeps the first.
    std::string_view save = file->content;
    if (!save.ends_with(CRLF))
        return malformed("uploaded_file is incomplete");
    save.remove_suffix(CRLF.size());
    if (!isBackupText(save))
        return malformed("uploaded_file is not a save");
    // save is a view into the part, so the backup takes its own copy.
    Backup backup{device->content, std::string(save), std::nullopt};
    // Without this part logText stays empty of any value; a part with no content gives an empty
    // string instead.
    if (const Part* log = find("log_data")) {
        if (!log->filename.empty() || !isLogText(log->content))
            return malformed("log_data is not text");
        backup.logText = log->content;
    }
    return backup;
}

}  // namespace server
