// The file side of the profile engine: parsed files cached by host path and kept in step with
// the disk, so that a project load reading thousands of keys parses its file once.

#include "system/Profile.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>

#include <sys/stat.h>

#include "system/FileStamp.h"
#include "system/Files.h"
#include "system/Paths.h"

namespace {

constexpr std::size_t kCachedFiles = 32;

struct CacheEntry {
    FileStamp stamp;
    std::string bytes;  // what the document was parsed from, to recognise an unchanged file
    std::shared_ptr<const ProfileDocument> doc;
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, CacheEntry> files;
    std::uint64_t clock = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

const std::shared_ptr<const ProfileDocument>& EmptyDocument() {
    static const auto empty = std::make_shared<const ProfileDocument>();
    return empty;
}

struct Loaded {
    std::shared_ptr<const ProfileDocument> doc;
    bool readable = true;  // false: a file stands there that could not be read
    bool exists = true;    // false: no file stands there
    std::string host;
};

// Whether a file could be made at the host path: its folder exists.
bool FolderExists(const std::string& host) {
    const std::size_t slash = host.rfind('/');
    if (slash == std::string::npos)
        return false;
    struct stat st;
    return ::stat(slash == 0 ? "/" : host.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Store(Cache& cache, const std::string& host, FileStamp stamp, std::string bytes,
           std::shared_ptr<const ProfileDocument> doc) {
    if (host.empty())
        return;
    cache.files[host] = CacheEntry{stamp, std::move(bytes), std::move(doc), ++cache.clock};
    if (cache.files.size() <= kCachedFiles)
        return;
    auto oldest = cache.files.begin();
    for (auto it = cache.files.begin(); it != cache.files.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse)
            oldest = it;
    cache.files.erase(oldest);
}

// The current document of a file; the cache's mutex must be held.
Loaded LoadLocked(Cache& cache, const std::string& fileName) {
    Loaded r{EmptyDocument(), true, true, HostPathOf(fileName)};
    FileStamp stamp = StampOf(r.host);
    auto it = cache.files.find(r.host);
    if (!stamp.Exists) {
        r.exists = false;
        if (it != cache.files.end())
            cache.files.erase(it);
        return r;
    }
    if (it != cache.files.end() && it->second.stamp.SameAs(stamp) && it->second.stamp.Settled()) {
        it->second.lastUse = ++cache.clock;
        r.doc = it->second.doc;
        return r;
    }
    std::string bytes;
    if (!Files().ReadFile(fileName, bytes)) {
        if (it != cache.files.end())
            cache.files.erase(it);
        r.readable = false;
        return r;
    }
    if (it != cache.files.end() && it->second.bytes == bytes) {
        it->second.stamp = stamp;
        it->second.lastUse = ++cache.clock;
        r.doc = it->second.doc;
        return r;
    }
    r.doc = std::make_shared<const ProfileDocument>(bytes);
    Store(cache, r.host, stamp, std::move(bytes), r.doc);
    return r;
}

}  // namespace

// Applies a change to a copy of the current document and writes it. A file that stands there
// but cannot be read is not written over: its contents would be lost.
bool UpdateProfile(const std::string& fileName, const std::function<bool(ProfileDocument&)>& change) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    Loaded current = LoadLocked(cache, fileName);
    if (!current.readable)
        return false;
    ProfileDocument doc = *current.doc;
    if (!change(doc))
        return current.exists || FolderExists(current.host);
    std::string bytes = doc.Bytes();
    if (!Files().WriteFile(fileName, bytes))
        return false;
    Store(cache, current.host, StampOf(current.host), std::move(bytes),
          std::make_shared<const ProfileDocument>(std::move(doc)));
    return true;
}

std::shared_ptr<const ProfileDocument> LoadProfile(const std::string& fileName) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    return LoadLocked(cache, fileName).doc;
}

std::string ReadProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                              std::string_view def, std::size_t bufferSize) {
    if (bufferSize == 0)
        return "";
    auto doc = LoadProfile(fileName);
    std::string r;
    if (auto value = doc->Value(section, key)) {
        r = *value;
    } else {
        while (!def.empty() && def.back() == ' ')
            def.remove_suffix(1);
        r = def;
    }
    if (r.size() > bufferSize - 1)
        r.resize(bufferSize - 1);
    return r;
}

std::vector<std::string> ReadProfileSectionNames(const std::string& fileName, std::size_t bufferSize) {
    return FitNamesInBuffer(LoadProfile(fileName)->SectionNames(), bufferSize);
}

std::vector<std::string> ReadProfileKeyNames(const std::string& fileName, std::string_view section,
                                             std::size_t bufferSize) {
    return FitNamesInBuffer(LoadProfile(fileName)->KeyNames(section), bufferSize);
}

bool WriteProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                        std::string_view value) {
    return UpdateProfile(fileName, [&](ProfileDocument& doc) {
        doc.SetValue(section, key, value);
        return true;
    });
}

bool DeleteProfileKey(const std::string& fileName, std::string_view section, std::string_view key) {
    return UpdateProfile(fileName, [&](ProfileDocument& doc) { return doc.DeleteKey(section, key); });
}

bool EraseProfileSection(const std::string& fileName, std::string_view section) {
    return UpdateProfile(fileName, [&](ProfileDocument& doc) { return doc.EraseSection(section); });
}
