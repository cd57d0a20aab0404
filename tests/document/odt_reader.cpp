/*
 * Reads a saved ODT package back for the tests: readZipEntries pulls every zip entry into memory
 * with its name and whether it is stored uncompressed, and readOdt then runs two expat passes over
 * it. StyleHandler maps each style:style name in styles.xml to its display name, and BodyHandler
 * turns office:text in content.xml into paragraph and table blocks. Paragraph styles are finally
 * swapped for display names through that map, while table blocks keep an empty style.
 */
#include "document/odt_reader.h"

#include <expat.h>
#include <stdexcept>
#include <zip.h>

namespace zerol::test {

std::vector<OdtEntry> readZipEntries(const std::string& path) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a damaged file
    // already fails here.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) throw std::runtime_error("not a zip file: " + path);
    std::vector<OdtEntry> entries;
    zip_int64_t n = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        OdtEntry e;
        e.name = st.name;
        // Whether the entry is stored uncompressed, which the package test requires of the media
        // type entry.
        e.stored = st.comp_method == ZIP_CM_STORE;
        e.data.resize(st.size);
        zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        // A failed open or a short read closes what is open and throws with the entry's name.
        if (!f || zip_fread(f, e.data.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
            if (f) zip_fclose(f);
            zip_close(zip);
            throw std::runtime_error("cannot read " + e.name);
        }
        zip_fclose(f);
        entries.push_back(std::move(e));
    }
    zip_close(zip);
    return entries;
}

const OdtEntry* OdtFile::entry(const std::string& name) const {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {

// Expat passes attributes as a null-ended array of name and value pairs; a missing attribute gives
// an empty string.
std::string attr(const XML_Char** atts, const char* name) {
    for (int i = 0; atts[i]; i += 2)
        if (std::string(atts[i]) == name) return atts[i + 1];
    return {};
}

// Expat calls C function pointers with a void* user value: the handler goes in as that value, and
// the captureless lambdas convert to function pointers and cast it back. The whole text is parsed
// in one call marked final, and the error text is copied before the parser is freed.
template <class Handler> void parseXml(const std::string& xml, Handler& h) {
    XML_Parser p = XML_ParserCreate("UTF-8");
    XML_SetUserData(p, &h);
    XML_SetElementHandler(
        p,
        [](void* u, const XML_Char* n, const XML_Char** a) {
            static_cast<Handler*>(u)->start(n, a);
        },
        [](void* u, const XML_Char* n) { static_cast<Handler*>(u)->end(n); });
    XML_SetCharacterDataHandler(p, [](void* u, const XML_Char* s, int len) {
        static_cast<Handler*>(u)->chars(std::string(s, static_cast<std::size_t>(len)));
    });
    bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) != XML_STATUS_ERROR;
    std::string err = ok ? "" : XML_ErrorString(XML_GetErrorCode(p));
    XML_ParserFree(p);
    if (!ok) throw std::runtime_error("XML error: " + err);
}

struct StyleHandler {
    std::map<std::string, std::string> styles;
    void start(const std::string& n, const XML_Char** a) {
        if (n != "style:style") return;
        std::string name = attr(a, "style:name"), display = attr(a, "style:display-name");
        // A style without a display name maps to its own internal name; a name seen twice keeps
        // the later entry.
        styles[name] = display.empty() ? name : display;
    }
    void end(const std::string&) {}
    void chars(const std::string&) {}
};

// Collects paragraphs of office:text and the cells of its tables; text:s
// and text:tab read back as blanks and tabs, text:line-break as "\n".
struct BodyHandler {
    std::vector<OdtBlock> body;
    // Counts open tables: only the outermost one gets a block, rows and cells, so paragraphs of a
    // nested table go into the outer table's current cell.
    int tableDepth = 0;
    bool inText = false, inPara = false;
    std::string para, style;

    // Elements are looked at only inside office:text, which skips anything else content.xml holds.
    void start(const std::string& n, const XML_Char** a) {
        if (n == "office:text") inText = true;
        if (!inText) return;
        if (n == "table:table") {
            if (tableDepth++ == 0) body.push_back(OdtBlock{true, {}, {}, {}});
        } else if (n == "table:table-row" && tableDepth == 1) {
            body.back().rows.emplace_back();
        } else if (n == "table:table-cell" && tableDepth == 1) {
            body.back().rows.back().emplace_back();
        } else if (n == "text:p" || n == "text:h") {
            inPara = true;
            para.clear();
            style = attr(a, "text:style-name");
        } else if (n == "text:s") {
            std::string c = attr(a, "text:c");
            // A text:s without a count is one blank.
            para.append(c.empty() ? 1 : std::stoul(c), ' ');
        } else if (n == "text:tab") {
            para += '\t';
        } else if (n == "text:line-break") {
            para += '\n';
        }
    }
    void end(const std::string& n) {
        if (n == "office:text") inText = false;
        if (n == "table:table") --tableDepth;
        if ((n == "text:p" || n == "text:h") && inPara) {
            inPara = false;
            if (tableDepth > 0) {
                std::string& cell = body.back().rows.back().back();
                // Several paragraphs in one cell read back joined by newlines, the first without
                // one.
                cell += cell.empty() ? para : "\n" + para;
            } else {
                body.push_back(OdtBlock{false, style, para, {}});
            }
        }
    }
    void chars(const std::string& s) {
        // Expat may deliver one text run in several calls, so each piece is appended.
        if (inPara) para += s;
    }
};

} // namespace

OdtFile readOdt(const std::string& path) {
    OdtFile f;
    f.entries = readZipEntries(path);
    const OdtEntry* content = f.entry("content.xml");
    const OdtEntry* styles = f.entry("styles.xml");
    if (!content || !styles) throw std::runtime_error("content.xml or styles.xml missing");
    StyleHandler sh;
    parseXml(styles->data, sh);
    f.styles = sh.styles;
    BodyHandler bh;
    parseXml(content->data, bh);
    // A style name the map lacks stays as it is.
    for (auto& b : bh.body)
        if (!b.isTable) {
            auto it = f.styles.find(b.style);
            if (it != f.styles.end()) b.style = it->second;
        }
    f.body = std::move(bh.body);
    return f;
}

} // namespace zerol::test
