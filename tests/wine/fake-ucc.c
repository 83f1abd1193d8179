/* A Windows stand-in for the game's UCC.EXE, run through the real Wine by the tests:
 * `ucc master <base>` in the game's System folder, where the build depends on it.
 *
 * Like the real one it takes its parameters from its command line after the first blank, without
 * regard to quotes (so a program path with a blank in it breaks it), works from its own folder,
 * deletes every System\Manifest.* before it writes the package's own manifests, reads <base>.ini
 * and <base>.int there and fails when a source file is missing. It writes a small file of the
 * Archive= name in place of a package.
 *
 * What it saw when it started (its command line, its own path, the parameters it took, the current
 * folder, the ANSI code page and the System folder's entries) is appended, as UTF-8, to
 * fake-ucc-runs.txt beside it; that file is left out of the entries it records. */
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <string.h>
#include <wchar.h>

#define MAX_TEXT 4096
#define MAX_PARAMS 16

static const wchar_t kRecordName[] = L"fake-ucc-runs.txt";
static wchar_t g_system[MAX_TEXT]; /* the program's own folder, without a trailing backslash */
static wchar_t g_params[MAX_PARAMS][MAX_TEXT];
static int g_paramCount;

static void WriteIn(UINT codePage, HANDLE file, const wchar_t* text) {
    char bytes[MAX_TEXT * 3];
    int n = WideCharToMultiByte(codePage, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    DWORD written;
    if (n > 1)
        WriteFile(file, bytes, (DWORD)(n - 1), &written, NULL);
}

static void WriteUtf8(HANDLE file, const wchar_t* text) {
    WriteIn(CP_UTF8, file, text);
}

static void Join(wchar_t* out, const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    lstrcpynW(out, a, MAX_TEXT);
    lstrcatW(out, b);
    if (c)
        lstrcatW(out, c);
}

static void RecordLine(HANDLE record, const wchar_t* key, const wchar_t* value) {
    WriteUtf8(record, key);
    WriteUtf8(record, L"=");
    WriteUtf8(record, value);
    WriteUtf8(record, L"\n");
}

/* UCC's reading of its command line: everything after the first blank, split at blanks, a double
 * quote grouping blanks into one parameter. */
static void TakeParams(const wchar_t* commandLine) {
    const wchar_t* p = wcschr(commandLine, L' ');
    if (!p)
        return;
    while (*p && g_paramCount < MAX_PARAMS) {
        while (*p == L' ' || *p == L'\t')
            ++p;
        if (!*p)
            break;
        wchar_t* out = g_params[g_paramCount++];
        int n = 0;
        int quoted = 0;
        while (*p && (quoted || (*p != L' ' && *p != L'\t'))) {
            if (*p == L'"')
                quoted = !quoted;
            else if (n < MAX_TEXT - 1)
                out[n++] = *p;
            ++p;
        }
        out[n] = 0;
    }
}

static void Record(void) {
    wchar_t path[MAX_TEXT], text[MAX_TEXT];
    Join(path, g_system, L"\\", kRecordName);
    HANDLE record = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    if (record == INVALID_HANDLE_VALUE)
        return;
    WriteUtf8(record, L"run\n");
    RecordLine(record, L"cmdline", GetCommandLineW());
    GetModuleFileNameW(NULL, text, MAX_TEXT);
    RecordLine(record, L"program", text);
    for (int i = 0; i < g_paramCount; ++i)
        RecordLine(record, L"arg", g_params[i]);
    GetCurrentDirectoryW(MAX_TEXT, text);
    RecordLine(record, L"cwd", text);
    wsprintfW(text, L"%u", GetACP());
    RecordLine(record, L"acp", text);

    WIN32_FIND_DATAW entry;
    Join(path, g_system, L"\\*", NULL);
    HANDLE find = FindFirstFileW(path, &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (lstrcmpW(entry.cFileName, L".") && lstrcmpW(entry.cFileName, L"..") &&
                lstrcmpiW(entry.cFileName, kRecordName))
                RecordLine(record, L"file", entry.cFileName);
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    WriteUtf8(record, L"end\n");
    CloseHandle(record);
}

static void Log(const wchar_t* a, const wchar_t* b) {
    HANDLE log = CreateFileW(L"UCC.log", FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    if (log == INVALID_HANDLE_VALUE)
        return;
    WriteUtf8(log, a);
    WriteUtf8(log, b);
    WriteUtf8(log, L"\r\n");
    CloseHandle(log);
}

static int Fail(const wchar_t* what, const wchar_t* name) {
    wchar_t text[MAX_TEXT];
    Join(text, what, name, NULL);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    WriteUtf8(err, L"Error: ");
    WriteUtf8(err, text);
    WriteUtf8(err, L"\n");
    Log(L"Error: ", text);
    return 1;
}

static int Exists(const wchar_t* name) {
    return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
}

/* The value of a key in [Setup] of a description file in the System folder; 0 when missing. */
static int SetupValue(const wchar_t* file, const wchar_t* key, wchar_t* value) {
    wchar_t path[MAX_TEXT];
    Join(path, g_system, L"\\", file);
    GetPrivateProfileStringW(L"Setup", key, L"\x01", value, MAX_TEXT, path);
    return value[0] != 1;
}

static int WriteFileText(const wchar_t* name, const wchar_t* text) {
    HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    WriteIn(CP_ACP, file, text);
    CloseHandle(file);
    return 1;
}

/* Every File=(Src="...") source of the setup description must exist below the game folder. */
static int CheckSources(const wchar_t* ini) {
    HANDLE file = CreateFileW(ini, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(L"Can't read ", ini);
    static char bytes[1 << 20];
    DWORD size = 0;
    ReadFile(file, bytes, sizeof bytes - 1, &size, NULL);
    CloseHandle(file);
    bytes[size] = 0;
    static const char head[] = "File=(Src=\"";
    for (char* line = bytes; line && *line;) {
        char* next = strchr(line, '\n');
        if (next)
            *next++ = 0;
        size_t n = strlen(line);
        if (n && line[n - 1] == '\r')
            line[--n] = 0;
        if (strncmp(line, head, sizeof head - 1) == 0 && n >= sizeof head + 1 &&
            strcmp(line + n - 2, "\")") == 0) {
            line[n - 2] = 0;
            wchar_t src[MAX_TEXT], path[MAX_TEXT];
            MultiByteToWideChar(CP_ACP, 0, line + sizeof head - 1, -1, src, MAX_TEXT);
            Join(path, g_system, L"\\..\\", src);
            if (!Exists(path))
                return Fail(L"Can't find source file ", src);
            Log(L"Log: Adding ", src);
        }
        line = next;
    }
    return 0;
}

int wmain(void) {
    GetModuleFileNameW(NULL, g_system, MAX_TEXT);
    wchar_t* slash = wcsrchr(g_system, L'\\');
    if (slash)
        *slash = 0;
    TakeParams(GetCommandLineW());
    Record();

    if (!SetCurrentDirectoryW(g_system))
        return Fail(L"Can't enter ", g_system);

    wchar_t text[MAX_TEXT] = L"";
    for (int i = 0; i < g_paramCount; ++i) {
        lstrcatW(text, L" ");
        lstrcatW(text, g_params[i]);
    }
    DeleteFileW(L"UCC.log");
    Log(L"Log: Fake UCC,", text);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    WriteUtf8(out, L"Fake UCC,");
    WriteUtf8(out, text);
    WriteUtf8(out, L"\n");

    if (g_paramCount < 1 || lstrcmpiW(g_params[0], L"master"))
        return Fail(L"Unknown command ", g_paramCount ? g_params[0] : L"");
    if (g_paramCount != 2)
        return Fail(L"Expected one package name after master", L"");
    const wchar_t* base = g_params[1];

    /* Every Manifest.* goes before the description is even read. */
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(L"Manifest.*", &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW(entry.cFileName);
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }

    wchar_t ini[MAX_TEXT], intFile[MAX_TEXT], value[MAX_TEXT], archive[MAX_TEXT];
    Join(ini, base, L".ini", NULL);
    Join(intFile, base, L".int", NULL);
    if (!Exists(ini))
        return Fail(L"Can't find ", ini);
    if (!Exists(intFile))
        return Fail(L"Can't find ", intFile);
    if (!SetupValue(ini, L"SrcPath", value))
        return Fail(ini, L": [Setup] has no SrcPath");
    if (!SetupValue(ini, L"MasterPath", value))
        return Fail(ini, L": [Setup] has no MasterPath");
    if (!SetupValue(intFile, L"LocalProduct", value))
        return Fail(intFile, L": [Setup] has no LocalProduct");
    if (!SetupValue(ini, L"Archive", archive))
        return Fail(ini, L": [Setup] has no Archive");
    if (!archive[0])
        return Fail(ini, L": Archive is empty");
    if (CheckSources(ini))
        return 1;

    Join(text, L"[Setup]\r\nProduct=", base, L"\r\n");
    WriteFileText(L"Manifest.ini", text);
    Join(text, L"[Setup]\r\nLocalProduct=", base, L"\r\n");
    WriteFileText(L"Manifest.int", text);
    Join(text, L"Fake package built from ", base, L"\n");
    if (!WriteFileText(archive, text))
        return Fail(L"Can't write ", archive);
    Log(L"Log: Wrote ", archive);
    return 0;
}
