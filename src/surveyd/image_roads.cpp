// "UploadImage": a project's image (the survey logo), stored under the data
// folder as images/<pid>/<plain file name>.

#include "base/utf8.h"
#include "surveyd/credentials.h"
#include "surveyd/dates.h"
#include "surveyd/request_error.h"
#include "surveyd/roads.h"
#include "surveyd/sql.h"

#include <filesystem>
#include <fstream>

namespace zerol::surveyd {
namespace {

namespace fs = std::filesystem;

// The file name without any folder part; refused when nothing plain is
// left or it could name something else than a file in one folder.
std::string plainName(std::string_view name) {
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
    if (name.empty() || name.front() == '.' || name.size() > 200 || !isValidUtf8(name))
        badRequest("The image file name is not usable");
    for (char c : name)
        if (static_cast<unsigned char>(c) < ' ' || c == 127 || c == ':')
            badRequest("The image file name is not usable");
    return std::string(name);
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// The image kind the bytes are, by their signature; "" when none known.
std::string_view imageKind(const std::string& b) {
    if (startsWith(b, "\x89PNG\r\n\x1a\n")) return "png";
    if (startsWith(b, "\xff\xd8\xff")) return "jpeg";
    if (startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) return "gif";
    if (b.size() >= 12 && startsWith(b, "RIFF") && b.compare(8, 4, "WEBP") == 0) return "webp";
    if (startsWith(b, "BM")) return "bmp";
    if (startsWith(b, std::string_view("\0\0\1\0", 4))) return "ico";
    return "";
}

std::string_view kindOfExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = lowerAscii(name.substr(dot + 1));
    if (ext == "png") return "png";
    if (ext == "jpg" || ext == "jpeg") return "jpeg";
    if (ext == "gif") return "gif";
    if (ext == "webp") return "webp";
    if (ext == "bmp") return "bmp";
    if (ext == "ico") return "ico";
    return "";
}

} // namespace

void uploadImageEndpoint(Exchange& x) {
    x.session();
    if (!x.req.is_multipart_form_data() || x.req.files.size() != 1)
        badRequest("UploadImage wants one file part (multipart/form-data)");
    const auto& file = x.req.files.begin()->second;
    // The part's field name is the name prefix, which is the project id.
    const std::int64_t pid = parseProjectId(file.name);
    x.requireOwnProject(pid);
    const std::string name = plainName(file.filename);
    if (file.content.size() > x.ctx.options.maxImageBytes)
        throw RequestError(413, "The image is larger than " +
                                    std::to_string(x.ctx.options.maxImageBytes >> 20) + " MB");
    const std::string_view kind = kindOfExtension(name);
    if (kind.empty()) badRequest("Images are .png, .jpg, .jpeg, .gif, .webp, .bmp or .ico files");
    if (imageKind(file.content) != kind)
        badRequest("The file is not a " + std::string(kind) + " image");

    const fs::path dir = fs::path(x.ctx.imagesDir) / std::to_string(pid);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Written beside its place and renamed, so that a reader never sees
    // half an image and a failed upload leaves the old one.
    const fs::path target = dir / name;
    const fs::path temp = dir / (".upload-" + newSessionToken().substr(0, 16));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            throw Error("The image could not be written");
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw Error("The image could not be stored");
    }
    WriteTransaction tx(x.db());
    x.db().exec(sql::kSaveImage,
                {Value(pid), Value(name), Value(static_cast<std::int64_t>(file.content.size())),
                 Value(nowIso())});
    tx.commit();
    x.replyText(name);
}

} // namespace zerol::surveyd
