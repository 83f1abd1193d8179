#include "project/Project.h"

#include "components/TApplication.h"
#include "components/TCheckBox.h"
#include "components/TEdit.h"
#include "components/TRadioGroup.h"
#include "system/Ansi.h"
#include "system/FileTimes.h"
#include "system/Files.h"
#include "system/Process.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The build that Finish starts: the description files, the game's manifests set aside, the UCC
// run, the clean-up, the manifests put back.
//
// `ucc master` deletes every System\Manifest.* before it writes the package's own manifests, so
// every manifest of the game stands aside under a backup name that does not match Manifest.*
// while UCC runs. A backup is the only copy of its manifest until it is moved back, so the build
// never deletes one: a backup that an earlier build could not move back is put back (or kept
// under a name of its own) before this build makes its own.
//
// UCC is a Windows program and runs through Wine; a UCC that this machine cannot run ends the
// build before anything is written. What UCC prints reaches the program's standard output as it
// comes, and the last lines of it are added to the warning of a run that failed.

namespace {

const std::string kManifestIni = "Manifest.ini";
const std::string kManifestInt = "Manifest.int";

void Warn(const std::string& text) {
    Application->MessageBox(text, "Warning", MB_OK);
}

// One manifest of the game and where it stands during the run.
struct Manifest {
    std::string Name;    // as the game spells it, without folder
    std::string Backup;  // "Manifest.det" -> "Manifest_det.kvb"
    bool Saved = false;  // this run moved it to its backup
};

std::string BackupNameOf(const std::string& manifest) {
    // "Manifest." is nine characters; the rest is the extension.
    return "Manifest_" + manifest.substr(9) + ".kvb";
}

std::string ManifestNameOf(const std::string& backup) {
    // "Manifest_" in front, ".kvb" behind.
    return "Manifest." + backup.substr(9, backup.size() - 9 - 4);
}

bool IsFile(const TSearchRec& entry) {
    return (entry.Attr & faDirectory) == 0;
}

// The warning when a manifest cannot be moved to its backup. The texts of Manifest.ini and
// Manifest.int are the program's own of old, the lower-case "process" included, and name the two
// files in that spelling whatever case the game's files have; other manifests are named as the
// game spells them.
std::string BackupFailureText(const std::string& name, RenameResult result) {
    const std::string shown = AnsiSameText(name, kManifestIni)   ? kManifestIni
                              : AnsiSameText(name, kManifestInt) ? kManifestInt
                                                                 : name;
    const std::string head = "Failed to back up '" + shown + "': ";
    if (result == RenameResult::NewNameExists)
        return head + "Access denied.";
    if (shown == kManifestInt)
        return head + "process aborted.";
    return head + "Process aborted.";
}

// The name of the file that stands under a name in the System folder, in its own spelling, or "".
std::string ExistingName(const std::string& system, const std::string& name) {
    for (const TSearchRec& entry : FindFiles(system + name))
        if (IsFile(entry))
            return entry.Name;
    return "";
}

// Moves a file of the System folder to stem + ".1" (or the next free number); the name it got.
RenameResult MoveToFreeName(const std::string& system, const std::string& from, const std::string& stem,
                            std::string& to) {
    RenameResult result = RenameResult::Other;
    for (int n = 1; n < 1000; ++n) {
        to = stem + "." + IntToStr(n);
        result = RenameFile(system + from, system + to);
        if (result != RenameResult::NewNameExists)
            break;
    }
    return result;
}

// A backup's status-change time marks when it was set aside (the move keeps its modification
// time); a manifest written after that came from a build that was interrupted while UCC ran, so
// the backup is the game's own. Equal or unreadable times decide nothing.
bool WrittenAfterSetAside(const std::string& manifest, const std::string& backup) {
    FileTimes m, b;
    return FileTimesOf(manifest, m) && FileTimesOf(backup, b) && m.ModifiedNs > b.ChangedNs;
}

// Puts back every backup that an earlier build left in the System folder. When the game has that
// manifest again and it was written after the backup was made, an interrupted build left it: it is
// kept under a name that no build touches and the backup goes back. Otherwise the old backup moves
// to such a name. The user is told either way. False (after a warning) when a backup can be
// neither put back nor kept: the build must stop before it makes backups of its own.
bool RecoverLeftoverBackups(const std::string& system) {
    // What an interrupted build left, reported in one warning: (manifest, where its file went).
    std::vector<std::pair<std::string, std::string>> interrupted;
    auto reportInterrupted = [&] {
        if (interrupted.empty())
            return;
        std::sort(interrupted.begin(), interrupted.end());
        std::string kept;
        for (const auto& [manifest, keptAs] : interrupted)
            kept += (kept.empty() ? "" : ", ") + ("'" + manifest + "' as '" + keptAs + "'");
        Warn("A build in " + system +
             " was interrupted while UCC ran, so the game's own manifests were still set aside under "
             "backup names. They are back under their own names, and the files that the interrupted "
             "build wrote under those names are kept: " +
             kept + ".");
    };
    for (const TSearchRec& entry : FindFiles(system + "Manifest_*.kvb")) {
        if (!IsFile(entry))
            continue;
        const std::string backup = entry.Name;
        const std::string manifest = ManifestNameOf(backup);
        const std::string present = ExistingName(system, manifest);
        if (!present.empty() && WrittenAfterSetAside(system + present, system + backup)) {
            // "Manifest_ini.kvb" -> "Manifest_ini.interrupted.1": matches neither Manifest.* nor
            // Manifest_*.kvb.
            const std::string stem = backup.substr(0, backup.size() - 4) + ".interrupted";
            std::string keptAs;
            if (MoveToFreeName(system, present, stem, keptAs) == RenameResult::Ok) {
                if (RenameFile(system + backup, system + manifest) == RenameResult::Ok) {
                    interrupted.push_back({manifest, keptAs});
                    continue;
                }
                // The backup cannot go back: undo, and keep the backup as below.
                RenameFile(system + keptAs, system + present);
            }
        }
        const bool manifestThere = FileExists(system + manifest);
        if (!manifestThere) {
            const RenameResult back = RenameFile(system + backup, system + manifest);
            if (back == RenameResult::Ok || back == RenameResult::NotFound)
                continue;
        }
        // Kept beside it under "Manifest_ini.kvb.1" (or the next free number): a name that neither
        // UCC nor a later build touches.
        std::string keptName;
        const RenameResult result = MoveToFreeName(system, backup, backup, keptName);
        if (result == RenameResult::NotFound)
            continue;
        const std::string left = "An earlier build left '" + backup + "', its backup of the game's '" +
                                 manifest + "', in " + system;
        if (result != RenameResult::Ok) {
            reportInterrupted();
            Warn(
                left +
                ", and it can be neither put back nor kept under another name. It may be the only copy of '" +
                manifest + "', so the build stops here: put it back by hand, then click Finish again.");
            return false;
        }
        if (manifestThere)
            Warn(left + ", and '" + manifest + "' is there again. The old backup is kept as '" + keptName +
                 "' so that it is not lost: compare the two files and keep the game's own.");
        else
            Warn(left + ", and it could not be put back. It is kept as '" + keptName +
                 "' so that it is not lost: put it back as '" + manifest + "' by hand.");
    }
    reportInterrupted();
    return true;
}

// The game's manifests: Manifest.ini and Manifest.int first, then every other Manifest.* file
// of the System folder in name order (localized games have Manifest.det, Manifest.est, ...).
std::vector<Manifest> GameManifests(const std::string& system) {
    std::vector<Manifest> manifests = {{kManifestIni, "Manifest_ini.kvb"},
                                       {kManifestInt, "Manifest_int.kvb"}};
    std::vector<std::string> others;
    for (const TSearchRec& entry : FindFiles(system + "Manifest.*")) {
        if (!IsFile(entry))
            continue;
        // The game's own spelling is what goes back.
        if (AnsiSameText(entry.Name, kManifestIni))
            manifests[0].Name = entry.Name;
        else if (AnsiSameText(entry.Name, kManifestInt))
            manifests[1].Name = entry.Name;
        else
            others.push_back(entry.Name);
    }
    std::sort(others.begin(), others.end());
    for (const std::string& name : others)
        manifests.push_back({name, BackupNameOf(name)});
    return manifests;
}

void PutBack(const std::string& system, const std::vector<Manifest>& manifests) {
    for (const Manifest& m : manifests) {
        // A backup that cannot move back stays under its name; the next build puts it back.
        if (m.Saved)
            RenameFile(system + m.Backup, system + m.Name);
    }
}

// The last lines of UCC's output below a warning, when it wrote any.
std::string WithOutput(const std::string& warning, const ProcessResult& run) {
    const std::string lines = LastOutputLines(run.Output, 6, 160);
    return lines.empty() ? warning : warning + "\n\nLast lines of UCC's output:\n" + lines;
}

// Runs UCC on the description and returns what went wrong, or "" when it wrote the package.
std::string RunUcc(const std::string& system, const std::string& base, const std::string& archive) {
    const std::string package = system + archive;
    const std::int64_t before = Files().FileTime(package);
    // Started by its full path; the current folder is the program's own.
    const ProcessResult run = RunProgramAndWait(system + "ucc.exe", "ucc.exe master \"" + base + "\"");
    const std::string log = " UCC's report is in " + system + "UCC.log.";
    if (!run.Started)
        return WithOutput("UCC could not be started, so the package was not built: " + run.Error + ".", run);
    if (run.ExitCode != 0)
        return WithOutput("UCC ended with exit code " + IntToStr(run.ExitCode) +
                              ", so the package may not have been built." + log,
                          run);
    const std::int64_t after = Files().FileTime(package);
    if (after < 0 || after == before)
        return WithOutput("UCC ended without writing the package " + package + "." + log, run);
    return "";
}

// The command that installs what a UCC needs, as the README gives it.
const std::string kInstallWine32 =
    "dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386";
const std::string kInstallWine =
    "dpkg --add-architecture i386 && apt-get update && apt-get install wine wine32:i386";

// Why this machine cannot run the game's UCC, or "" when nothing is known to be missing.
std::string MissingRuntimeText(const std::string& ucc) {
    const RuntimeCheck check = CheckRuntime(ucc);
    switch (check.Missing) {
        case RuntimeCheck::NoWine:
            return "UCC (" + ucc +
                   ") is a Windows program and runs through Wine, but no 'wine' was found on PATH, so the "
                   "package cannot be built. Install Wine with its 32-bit support (as root: " +
                   kInstallWine + "), then click Finish again.";
        case RuntimeCheck::No32BitWine:
            return "UCC (" + ucc + ") is a 32-bit Windows program, and the Wine installed here (" +
                   Utf8ToAnsi(check.Wine) +
                   ") cannot run 32-bit programs, so the package cannot be built. Install Wine's 32-bit "
                   "support (as root: " +
                   kInstallWine32 + "), then click Finish again.";
        case RuntimeCheck::Nothing:
            break;
    }
    return "";
}

}  // namespace

void TProject::CreateUmodFile() {
    // The game path as typed: a trailing backslash gives two in a row, which every layer accepts.
    const std::string system = UnrealAppPath->Text() + "\\System\\";
    const std::string base = StripInvalidFileChars(ProductNameEdit->Text()) + "MOD";
    const std::string archive = StripInvalidFileChars(umodNameEdit->Text());

    // With an empty Archive= UCC writes a directory image and deletes the files of System.
    if (archive.empty()) {
        Warn(
            "The archive name is empty once the characters that a file name cannot hold are removed. "
            "Enter the name of the package on page 6, then click Finish again.");
        return;
    }
    const bool runUcc = RadioGroup->ItemIndex() == 0;
    // UCC reads its command line for settings such as INI= and LOG=; a base name with "=" in it
    // would be taken for one. Without UCC the name does no harm.
    if (runUcc && base.find('=') != std::string::npos) {
        Warn("UCC cannot build from the name '" + base +
             "': it would read the '=' in it as one of its own settings. Remove the '=' from the product "
             "name on page 5, then click Finish again.");
        return;
    }
    // Known before anything is written, so that the System folder stays as it is.
    if (runUcc) {
        const std::string missing = MissingRuntimeText(system + "ucc.exe");
        if (!missing.empty()) {
            Warn(missing);
            return;
        }
    }

    CompleteMODInfo();
    CreateINI(system);
    CreateINT(system);

    if (!RecoverLeftoverBackups(system))
        return;

    std::vector<Manifest> manifests = GameManifests(system);
    for (Manifest& m : manifests) {
        const RenameResult result = RenameFile(system + m.Name, system + m.Backup);
        if (result == RenameResult::Ok) {
            m.Saved = true;
        } else if (result != RenameResult::NotFound) {
            Warn(BackupFailureText(m.Name, result));
            PutBack(system, manifests);
            return;
        }
    }

    std::string uccProblem;
    if (runUcc)
        uccProblem = RunUcc(system, base, archive);

    if (CheckBox->Checked()) {
        DeleteFile(system + base + ".ini");
        DeleteFile(system + base + ".int");
    }

    // The game's manifests are at their backups now: whatever carries a manifest name came with
    // the run.
    DeleteFile(system + kManifestIni);
    DeleteFile(system + kManifestInt);
    for (const TSearchRec& entry : FindFiles(system + "Manifest.*")) {
        if (IsFile(entry))
            DeleteFile(system + entry.Name);
    }
    PutBack(system, manifests);

    // Told once the game's manifests are back, so nothing stands aside while the box waits.
    if (!uccProblem.empty())
        Warn(uccProblem);

    if (Application->MessageBox("Create another umod file?", "Question", MB_YESNO | MB_ICONQUESTION) == IDNO)
        CloseMainWindow();
    else
        ResetBtnClick(nullptr);
}
