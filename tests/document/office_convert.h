#pragma once
// Converts a document to PDF with the office suite, when it is installed,
// in a private profile folder so that parallel runs do not share one.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zerol::test {

inline bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The office suite's profile of this test process: made by the first
// conversion (which is what takes long), shared by the later ones, removed
// when the process ends.
inline const std::filesystem::path& officeProfile() {
    struct Profile {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zerol-office-" + std::to_string(::getpid()));
        ~Profile() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Profile profile;
    return profile.path;
}

// The PDF's path, or empty when the conversion failed.
inline std::string convertToPdf(const std::filesystem::path& doc,
                                const std::filesystem::path& outDir) {
    namespace fs = std::filesystem;
    std::string cmd = "soffice -env:UserInstallation=file://" + officeProfile().string() +
                      " --headless --convert-to pdf --outdir '" + outDir.string() + "' '" +
                      doc.string() + "' >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    fs::path pdf = outDir / (doc.stem().string() + ".pdf");
    return rc == 0 && fs::exists(pdf) ? pdf.string() : std::string();
}

// The text pdftotext reads from the PDF (layout kept), or empty.
inline std::string pdfText(const std::string& pdf) {
    std::string txt = pdf + ".txt";
    std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    std::FILE* f = std::fopen(txt.c_str(), "rb");
    if (!f) return {};
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

} // namespace zerol::test
