/*
 * Builds a multipart/form-data body in one string: text fields, the file part, a closing field and
 * the end marker. The parts are separated by a random boundary, drawn on first use and kept in
 * static state. The request's Content-Type header has to name that same boundary, so no reset may
 * fall between building the body and reading the boundary for the header.
 */
#include "farm/network/UploadPostHelper.h"

#include <cmath>

#include "platform/Services.h"

namespace farm {

// Empty means not drawn yet.
std::string UploadPostHelper::boundary_;

namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr int LETTERS = 25;  // "a" to "y": "z" never occurs

// Leaves the disposition line open, without its line end, so the file part can still add a
// filename to it.
void appendPartStart(std::string& body, std::string_view boundary, std::string_view name) {
    body.append("--").append(boundary).append(CRLF);
    body.append("Content-Disposition: form-data; name=\"").append(name).append("\"");
}

void appendTextField(std::string& body, std::string_view boundary, std::string_view name,
                     std::string_view value) {
    appendPartStart(body, boundary, name);
    // The first CRLF ends the disposition line, the second is the blank line before the value, and
    // the last one sets off the next boundary.
    body.append(CRLF).append(CRLF).append(value).append(CRLF);
}

}  // namespace

const std::string& UploadPostHelper::getBoundary() {
    if (boundary_.empty()) {
        for (std::size_t i = 0; i < BOUNDARY_LENGTH; ++i) {
            // A draw of 0.5 gives floor(12.5) = 12, the letter "m".
            const double draw = std::floor(platform::services().random->next() * LETTERS);
            // A source that gives 1 would step past "y".
            const int letter = draw < LETTERS ? static_cast<int>(draw) : LETTERS - 1;
            boundary_.push_back(static_cast<char>('a' + letter));
        }
    }
    return boundary_;
}

std::string UploadPostHelper::getPostData(std::string_view fileName, std::string_view fileBytes,
                                          const Fields& fields) {
    const std::string& boundary = getBoundary();
    std::string body;
    // The extra 512 bytes are only a reserve for the text around the file; longer fields make the
    // string grow.
    body.reserve(fileBytes.size() + 512);
    appendTextField(body, boundary, "Filename", fileName);
    for (const auto& [name, value] : fields)
        appendTextField(body, boundary, name, value);

    appendPartStart(body, boundary, "uploaded_file");
    body.append("; filename=\"").append(fileName).append("\"").append(CRLF);
    body.append("Content-Type: application/octet-stream").append(CRLF).append(CRLF);
    body.append(fileBytes).append(CRLF).append(CRLF);

    appendTextField(body, boundary, "Upload", "Submit Query");
    body.append("--").append(boundary).append("--");
    return body;
}

void UploadPostHelper::reset() {
    boundary_.clear();
}

}  // namespace farm
