/*
 * Builds the multipart body of a backup upload by hand, which fixes its header order and line ends
 * here instead of leaving them to an HTTP library. backupFields supplies the text fields, and
 * clientBody joins them with the file under a boundary that the request's Content-Type header must
 * repeat.
 */
#include "GameUpload.h"

#include <random>

namespace server {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr char Q = '"';

}  // namespace

std::string clientBoundary(std::uint32_t seed) {
    std::mt19937 random(seed);
    // Both bounds are included, so 24 gives "y".
    std::uniform_int_distribution<int> letter(0, 24);
    std::string boundary;
    for (int i = 0; i < 32; ++i)
        boundary.push_back(static_cast<char>('a' + letter(random)));
    return boundary;
}

std::string clientBody(const std::string& boundary, const Fields& fields,
                       const std::string& fileName, const std::string& fileBytes) {
    std::string body;
    const auto textField = [&](const std::string& name, const std::string& value) {
        body += "--" + boundary + CRLF;
        body += std::string("Content-Disposition: form-data; name=") + Q + name + Q + CRLF;
        body += CRLF;
        body += value + CRLF;
    };
    for (const auto& [name, value] : fields)
        textField(name, value);
    body += "--" + boundary + CRLF;
    body += std::string("Content-Disposition: form-data; name=") + Q + "uploaded_file" + Q +
            "; filename=" + Q + fileName + Q + CRLF;
    body += std::string("Content-Type: application/octet-stream") + CRLF;
    body += CRLF;
    // The second line end belongs to the delimiter that follows; the first counts as file content,
    // and UploadForm::check strips it.
    body += fileBytes + CRLF + CRLF;
    textField("Upload", "Submit Query");
    body += "--" + boundary + "--";
    return body;
}

Fields backupFields(const std::string& deviceId, const std::optional<std::string>& log) {
    Fields fields = {{"Filename", "tolvemarsave.dat"}, {"device_id", deviceId}};
    if (log)
        fields.emplace_back("log_data", *log);
    return fields;
}

}  // namespace server
