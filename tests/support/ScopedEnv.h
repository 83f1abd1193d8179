#pragma once
// Sets (or, with std::nullopt, unsets) an environment variable for the guard's lifetime, then puts
// back what was there.

#include <filesystem>
#include <optional>
#include <string>

class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // PATH with a folder put first, for `ScopedEnv path("PATH", ScopedEnv::PathWithFirst(dir))`.
    static std::string PathWithFirst(const std::filesystem::path& folder);

  private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
