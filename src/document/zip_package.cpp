/*
 * Collects named entries in memory and writes them with libzip in a single pass over the list.
 * Every libzip failure becomes an Error naming the path, and the archive is discarded first so
 * that nothing is written.
 */
#include "document/zip_package.h"

#include "base/error.h"

#include <zip.h>

namespace zerol {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw Error("Unable to write \"" + path + "\": " + why);
}

} // namespace

void ZipPackage::add(std::string name, std::string data, bool compress) {
    m_entries.push_back({std::move(name), std::move(data), compress});
}

void ZipPackage::write(const std::string& path) const {
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive even when path already exists.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(path, why);
    }
    // libzip reads the buffers at zip_close; the entries outlive that call.
    for (const Entry& e : m_entries) {
        // The last argument, 0, keeps libzip from freeing the buffer, which the entry owns.
        zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
        zip_int64_t index =
            source ? zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                   : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            std::string why = zip_strerror(zip);
            zip_discard(zip);
            fail(path, why);
        }
        if (!e.compress &&
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
            std::string why = zip_strerror(zip);
            zip_discard(zip);
            fail(path, why);
        }
    }
    // Compression and the file writing happen here. On failure the archive stays open, and
    // zip_discard releases it.
    if (zip_close(zip) != 0) {
        std::string why = zip_strerror(zip);
        zip_discard(zip);
        fail(path, why);
    }
}

} // namespace zerol
