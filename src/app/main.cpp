#include <cstdio>

// Start-up grows into the application object and the main window; until then it names itself.
int main() {
    std::printf("Kelvane v1.25\n");
    return 0;
}
