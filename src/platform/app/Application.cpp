/*
 * Checks addresses and folders before an opener gets them, and reads the developer switch from the
 * config. openUrl() passes on only what isWebAddress() accepts; openFolder() wants an existing
 * absolute directory and hands it on as the address fileUrl() makes. Each uses its own opener and
 * returns false when none is set. openInBrowser() fits either slot and gives SDL the string as it
 * is, so the checks belong to the callers.
 */
#include "platform/app/Application.h"

#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace wb {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, and char may be signed,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool Application::isWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme; a space or a control character has no place in an address.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass; as signed chars they would be negative and fail the first
        // test.
        return u <= 0x20 || u == 0x7f;
    });
}

bool Application::openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        log::warning("not a web address, not opened: \"" + std::string(url) + "\"");
        return false;
    }
    if (!urlOpener_) {
        log::info("nothing here opens a browser; not opened: " + std::string(url));
        return false;
    }
    return urlOpener_(std::string(url));
}

std::string Application::fileUrl(const std::filesystem::path& folder) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : folder.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // The high four bits pick the first digit and the low four the second: a space, 0x20,
            // becomes %20.
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool Application::openFolder(const std::filesystem::path& folder) {
    // With an error_code, is_directory returns false instead of throwing when the path cannot be
    // examined.
    std::error_code error;
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) {
        log::warning("not opening " + folder.string() + ": no such folder");
        return false;
    }
    if (!folderOpener_) {
        log::info("no file manager here; the folder is " + folder.string());
        return false;
    }
    return folderOpener_(fileUrl(folder));
}

bool Application::openInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::warning("cannot open " + url + ": " + SDL_GetError());
    return false;
}

void Application::applyConfig(const ConfigFile& config) {
    for (const ConfigFile::Entry* e : config.table("game")) {
        if (e->key != "developer") {
            config.warn(*e, "[game] has no setting \"" + e->key + "\"; skipped");
            continue;
        }
        if (e->value.type != ConfigFile::Value::Type::Bool) {
            config.warn(*e, "[game] developer takes true or false, not " + e->value.toString() + "; skipped");
            continue;
        }
        // False goes back to the build's platform, replacing whatever setPlatform() chose before.
        platform_ = e->value.flag ? Platform::Editor : buildPlatform();
    }
}

} // namespace wb
