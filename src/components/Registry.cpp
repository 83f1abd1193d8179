#include "components/Registry.h"

#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Paths.h"
#include "system/RegistryHive.h"

namespace {

std::string HivePath(HKEY root) {
    return WinePrefix() + (root == HKEY_LOCAL_MACHINE ? "/system.reg" : "/user.reg");
}

// The names of a key path, empty ones (doubled or outer backslashes) left out.
std::vector<std::string> SplitKeyPath(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string JoinKeyPath(const std::vector<std::string>& names, std::size_t from = 0) {
    std::string r;
    for (std::size_t i = from; i < names.size(); ++i) {
        if (!r.empty())
            r += '\\';
        r += names[i];
    }
    return r;
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY root) {
    if (root == m_root)
        return;
    m_root = root;
    CloseKey();
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    return OpenKey(key, false);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    // A path that begins with "\" starts at the root; any other goes on from the open key.
    std::string path = key;
    if (m_open && (key.empty() || key[0] != '\\'))
        path = m_openKey + "\\" + key;
    std::vector<std::string> names = SplitKeyPath(path);

    auto hive = RegistryHive::Load(HivePath(m_root));
    std::string resolved = JoinKeyPath(names);
    // A 32-bit program on a 64-bit prefix sees Software\Wow6432Node as Software.
    if (m_root == HKEY_LOCAL_MACHINE && names.size() > 1 && AnsiSameText(names[0], "Software")) {
        std::string redirected = names[0] + "\\Wow6432Node\\" + JoinKeyPath(names, 1);
        if (hive->KeyExists(redirected))
            resolved = redirected;
    }
    if (!hive->KeyExists(resolved))
        return false;
    m_hive = std::move(hive);
    m_openKey = std::move(resolved);
    m_open = true;
    return true;
}

void TRegistry::CloseKey() {
    m_hive.reset();
    m_openKey.clear();
    m_open = false;
}

void TRegistry::GetKeyNames(TStrings& strings) {
    strings.BeginUpdate();
    strings.Clear();
    if (m_open)
        for (const auto& name : m_hive->SubkeyNames(m_openKey))
            strings.Add(name);
    strings.EndUpdate();
}

std::string TRegistry::ReadString(const std::string& name) {
    if (!m_open)
        return "";
    auto value = m_hive->Value(m_openKey, name);
    // The classic object reads nothing for a missing value or one without data, of any type.
    if (!value || value->Data.empty())
        return "";
    if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ)
        throw ERegistryException::InvalidDataType(name);
    return RegistryValueText(*value);
}

bool TRegistry::ValueExists(const std::string& name) {
    return m_open && m_hive->Value(m_openKey, name).has_value();
}
