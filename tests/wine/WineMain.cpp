// The real-Wine tests' own start: ctest makes the shared Wine prefix once (a fixture) and names
// it in $KELVANE_WINE_PREFIX for every case, each in a process of its own. Run directly, the
// program makes a prefix of its own for the run and removes it (and its wineserver) at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

int Prefix(const std::string& action, const std::string& prefix) {
    const std::string command = "sh '" KELVANE_WINE_PREFIX_SCRIPT "' " + action + " '" + prefix + "'";
    return std::system(command.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* given = std::getenv("KELVANE_WINE_PREFIX");
    if ((given && *given) || GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    std::string folder = (std::filesystem::temp_directory_path() / "kelvane-wine-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    const std::string prefix = folder + "/prefix";
    setenv("KELVANE_WINE_PREFIX", prefix.c_str(), 1);
    int result = Prefix("make", prefix) == 0 ? RUN_ALL_TESTS() : 1;
    Prefix("remove", prefix);
    std::filesystem::remove_all(folder);
    return result;
}
