#pragma once
// The registry object, read only, over the Wine prefix's machine hive (system.reg).

#include <memory>
#include <string>

#include "components/Classes.h"
#include "components/StringList.h"

enum class HKEY { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER };
using enum HKEY;

class RegistryHive;

class TRegistry : public TObject {
public:
    TRegistry();
    ~TRegistry() override;

    HKEY RootKey() const { return m_root; }
    // Another root closes the open key.
    void SetRootKey(HKEY root);

    // Opens a key by path without creating it; true when it opened. A 32-bit program's view:
    // "Software\Wow6432Node\..." is looked up first, then "Software\...".
    bool OpenKeyReadOnly(const std::string& key);
    bool OpenKey(const std::string& key, bool canCreate);  // never creates
    void CloseKey();
    // The open key's subkey names in the hive's order.
    void GetKeyNames(TStrings& strings);
    // "" for a missing value; ERegistryException "Invalid data type for '%s'" for a value that is
    // not text.
    std::string ReadString(const std::string& name);
    bool ValueExists(const std::string& name);

private:
    HKEY m_root = HKEY_CURRENT_USER;
    std::shared_ptr<const RegistryHive> m_hive;
    std::string m_openKey;  // the resolved path of the open key, or "" when none is open
    bool m_open = false;
};
