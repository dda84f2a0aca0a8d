/*
 * Turns a folder of the enum into an absolute program path. An environment override is tried
 * first, then Qt's standard locations, the place of the executable, or a folder derived from
 * another one. Native paths pass through AcceptNative, which converts them to program text or
 * fills in the refusal and the English message. Derived folders call back into GetKnownFolder for
 * their base, so an override of the base moves them too. DrivePath lays drive paths of the design
 * below the User folder, and GetKnownFolder uses it in turn for the Windows and program drive
 * folders. A failed call leaves the path empty.
 */
#include "vcl/KnownFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

namespace vcl {

namespace fs = std::filesystem;

namespace {

// The description is set into the middle of a message ("The documents folder cannot be found."),
// so it carries no article.
struct FolderSource {
    const char* description;
    const char* variable;  // the environment override, or nullptr
};

FolderSource SourceOf(Folder folder) {
    switch (folder) {
        case Folder::Program:
            return {"program folder", "PELAGOR_PROGRAM_DIR"};
        case Folder::Documents:
            return {"documents folder", "PELAGOR_DOCUMENTS_DIR"};
        case Folder::Desktop:
            return {"desktop folder", "PELAGOR_DESKTOP_DIR"};
        case Folder::AppData:
            return {"application data folder", "PELAGOR_APPDATA_DIR"};
        case Folder::User:
            return {"Pelagor user folder", "PELAGOR_USER_DIR"};
        case Folder::Config:
            return {"settings folder", "PELAGOR_CONFIG_DIR"};
        // These folders have no override of their own. They all lie below User and so follow
        // PELAGOR_USER_DIR.
        default:
            return {"folder", nullptr};
    }
}

// Answers false so that a caller can write `return Fail(...)`; the message is dropped when no
// error string was passed.
bool Fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

// A native path made absolute, without "." parts or a trailing separator, as program text.
bool AcceptNative(fs::path native, const FolderSource& source, bool fromVariable, std::string& path, std::string* error,
                  FolderRefusal* refusal) {
    // A relative override is resolved against the current directory; if that fails, the path goes
    // on as it was given.
    std::error_code ec;
    fs::path absolute = fs::absolute(native, ec);
    if (!ec)
        native = absolute;
    // This works on the text alone: symbolic links are not followed and the folder need not exist.
    // "/a/./b/../c/" becomes "/a/c/", and the loop below makes it "/a/c".
    native = native.lexically_normal();
    std::string text = native.string();
    // The size test keeps the root "/" from being stripped to nothing.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (ProgramPathFromNative(fs::path(text), path))
        return true;
    // The message shows the path with "?" for what the code page lacks; the path itself is not used.
    std::string shown = Utf8ToCp1252(text);
    std::string where = fromVariable ? std::string(" (") + source.variable + ")" : std::string();
    // `folder` is left alone here because GetKnownFolder has set it before the call.
    if (refusal) {
        refusal->shown = shown;
        refusal->variable = fromVariable ? source.variable : "";
    }
    return Fail(error, "The " + std::string(source.description) + " \"" + shown + "\"" + where +
                           " holds a character that this program cannot use. Choose a folder whose name has only "
                           "Western European letters.");
}

bool FromQt(const QString& native, const FolderSource& source, std::string& path, std::string* error,
            FolderRefusal* refusal) {
    // Qt answers an empty string when it cannot determine a location. The refusal's `shown` then
    // stays empty, which tells "not found" from "not usable".
    if (native.isEmpty())
        return Fail(error, "The " + std::string(source.description) + " cannot be found.");
    QByteArray bytes = native.toUtf8();
    return AcceptNative(fs::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size()))), source, false,
                        path, error, refusal);
}

// The nested call resets the refusal for the base folder, so a failure names the base and not the
// folder first asked for.
bool Below(Folder base, const char* relative, std::string& path, std::string* error, FolderRefusal* refusal) {
    if (!GetKnownFolder(base, path, error, refusal))
        return false;
    path = JoinPath(path, relative);
    return true;
}

bool DefaultProgramFolder(const FolderSource& source, std::string& path, std::string* error, FolderRefusal* refusal) {
    fs::path dir;
    // Qt knows the program's folder only once an application object exists. Without one the link
    // in /proc is read; a failed read gives an empty path, which the test below refuses.
    if (QCoreApplication::instance()) {
        QByteArray bytes = QCoreApplication::applicationDirPath().toUtf8();
        dir = std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    } else {
        std::error_code ec;
        dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    }
    if (dir.empty())
        return Fail(error, "The " + std::string(source.description) + " cannot be found.");
    // Beside the executable in a build tree; an installed program (bin/pelagor) keeps it in share/pelagor.
    std::error_code ec;
    // For /opt/x/bin/pelagor the candidates are /opt/x/bin/data and /opt/x/share/pelagor. The
    // first wins when both exist, and it is also the answer when neither does, so success does not
    // mean that the folder is there.
    fs::path folder = dir / "data";
    fs::path installed = dir.parent_path() / "share" / "pelagor";
    if (!fs::is_directory(folder, ec) && fs::is_directory(installed, ec))
        folder = installed;
    return AcceptNative(folder, source, false, path, error, refusal);
}

}  // namespace

bool GetKnownFolder(Folder folder, std::string& path, std::string* error, FolderRefusal* refusal) {
    path.clear();
    // A folder below another one leaves the other's refusal; a folder of its own is named here.
    FolderRefusal own;
    own.folder = folder;
    if (refusal)
        *refusal = own;
    bool ok = false;
    FolderSource source = SourceOf(folder);
    if (source.variable) {
        const char* value = std::getenv(source.variable);
        // A variable that is set but empty counts as not set. One with a value is final: if its
        // path is refused, the call fails and does not fall back to the default place.
        if (value && *value) {
            ok = AcceptNative(fs::path(value), source, true, path, error, refusal);
            if (!ok)
                path.clear();
            return ok;
        }
    }
    switch (folder) {
        case Folder::Program:
            ok = DefaultProgramFolder(source, path, error, refusal);
            break;
        case Folder::Documents:
            ok = FromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), source, path, error,
                        refusal);
            break;
        case Folder::Desktop:
            ok =
                FromQt(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), source, path, error, refusal);
            break;
        case Folder::AppData:
            ok = FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), source, path, error,
                        refusal);
            break;
        case Folder::User:
            ok = Below(Folder::AppData, "Pelagor", path, error, refusal);
            break;
        case Folder::Config: {
            QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            // An empty location is handed on empty. With the suffix added it would read "/Pelagor"
            // and pass as a real path.
            ok = FromQt(config.isEmpty() ? config : config + QStringLiteral("/Pelagor"), source, path, error, refusal);
            break;
        }
        case Folder::CommonDocuments:
            ok = Below(Folder::User, "common-documents", path, error, refusal);
            break;
        case Folder::CommonAppData:
            ok = Below(Folder::User, "common-appdata", path, error, refusal);
            break;
        case Folder::Windows:
            // DrivePath asks GetKnownFolder for User, which is resolved without DrivePath, so the
            // two do not call each other endlessly.
            ok = DrivePath("C:\\WINDOWS", path, error, refusal);
            break;
        case Folder::ProgramFiles:
            ok = DrivePath("C:\\Program Files", path, error, refusal);
            break;
        case Folder::ProgramFilesDrive:
        case Folder::ProgramDrive:
            ok = DrivePath("C:", path, error, refusal);
            break;
    }
    if (!ok)
        path.clear();
    return ok;
}

std::string KnownFolder(Folder folder) {
    std::string path, error;
    if (!GetKnownFolder(folder, path, &error))
        throw FolderError(error);
    return path;
}

bool DrivePath(std::string_view designPath, std::string& path, std::string* error, FolderRefusal* refusal) {
    path.clear();
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    char drive = 'c';
    std::string_view rest;
    if (designPath.size() >= 2 && IsAsciiLetter(static_cast<unsigned char>(designPath[0])) && designPath[1] == ':') {
        // The letter is lowered so that "D:" and "d:" lead to the same folder, drive-d.
        drive = static_cast<char>(LowerChar(static_cast<unsigned char>(designPath[0])));
        rest = designPath.substr(2);
    } else if (!designPath.empty() && designPath[0] == '\\' &&
               !(designPath.size() >= 2 && isSeparator(designPath[1]))) {
        rest = designPath;  // rooted on the current drive, the program's; "\\server" is a network path
    } else {
        return Fail(error, "The path \"" + std::string(designPath) + "\" does not start with a drive.");
    }

    std::string base;
    if (!GetKnownFolder(Folder::User, base, error, refusal))
        return false;
    // The result grows in `out` and reaches `path` only at the end, so a ".." met halfway leaves
    // `path` empty.
    std::string out = base + PathDelim + "drive-" + drive;
    size_t start = 0;
    // The `<=` lets the part after the last separator be visited, even an empty one.
    // "\Cartella\\x.txt" is cut into "", "Cartella", "" and "x.txt"; the empty parts are skipped,
    // so doubled separators collapse.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        std::string_view part = rest.substr(start, end - start);
        // Refused even where it would stay on the drive, as in "C:\a\..\b".
        if (part == "..")
            return Fail(error, "The path \"" + std::string(designPath) + "\" leaves its drive.");
        if (!part.empty() && part != ".")
            out += PathDelim + std::string(part);
        start = end + 1;
    }
    // The loop drops the empty last part, so a closing separator is put back here: "D:\" gives
    // drive-d/, while "C:" gives drive-c.
    if (!rest.empty() && isSeparator(rest.back()))
        out += PathDelim;
    path = std::move(out);
    return true;
}

}  // namespace vcl
