#include "qt/QtDialogs.h"

#include <algorithm>
#include <map>
#include <vector>

#include "components/Dialogs.h"
#include "components/TMenuItem.h"
#include "components/TOpenDialog.h"
#include "components/TPopupMenu.h"
#include "system/Ansi.h"
#include "system/PathPlaces.h"
#include "system/Paths.h"
#include "qt/QtPeer.h"
#include "qt/QtText.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An open modal window comes first, since a dialog parented elsewhere could end up behind it. With
// no active window the result is null, and the dialog has no parent.
QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

struct Choice {
    const char* caption;
    int result;
};

// A message box with the buttons in the given order (Qt would sort them by role otherwise);
// returns the index of the button pressed, or -1.
int RunBox(const std::string& text, const QString& caption, QMessageBox::Icon icon,
           const std::vector<Choice>& choices, int defaultIndex, int escapeIndex) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(caption);
    // Text with tags in it is shown as written; Qt would otherwise guess whether it is rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.setIcon(icon);
    // Filled in the order of choices, so one index serves both vectors.
    std::vector<QPushButton*> buttons;
    for (const Choice& choice : choices)
        buttons.push_back(box.addButton(ToQString(choice.caption), QMessageBox::ActionRole));
    if (defaultIndex >= 0)
        box.setDefaultButton(buttons[defaultIndex]);
    // With a negative index and several buttons Qt finds no escape button among equal roles, and
    // Escape does nothing.
    if (escapeIndex >= 0)
        box.setEscapeButton(buttons[escapeIndex]);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    return -1;
}

int IndexOf(const std::vector<Choice>& choices, int result) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].result == result)
            return static_cast<int>(i);
    return -1;
}

// Windows patterns in Qt's form: "*.*" is every file, as Windows has it.
QString QtPatternsOf(const std::string& patterns) {
    QStringList out;
    size_t start = 0;
    // "*.exe; *.dll;" becomes "*.exe *.dll": pieces are trimmed and empty ones dropped. The last
    // piece sets start beyond the size, which ends the loop.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        const std::string pattern = Trim(patterns.substr(start, end - start));
        if (!pattern.empty())
            out << (pattern == "*.*" ? QStringLiteral("*") : ToQString(pattern));
        start = end + 1;
    }
    return out.isEmpty() ? QStringLiteral("*") : out.join(u' ');
}

// "mods\a.ini" and "C:a.ini" qualify; "a.ini" does not and is taken as a bare name.
bool NamesAFolder(const std::string& pathText) {
    return pathText.find_first_of("\\/:") != std::string::npos;
}

// The places of Qt's file dialog name a folder by its last name ("drive_c"); a drive's place reads
// with its letter ("C: drive_c") and tells its whole folder as its tip. The places list is Qt's
// own: its items hold their folder's URL in the role after Qt::UserRole, and the role after that
// is false for a folder that is gone, which reads disabled as Qt's own places do.
class DrivePlaceDelegate : public QStyledItemDelegate {
  public:
    DrivePlaceDelegate(QHash<QString, QString> labels, QObject* parent)
        : QStyledItemDelegate(parent), m_labels(std::move(labels)) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (auto it = m_labels.constFind(FolderOf(index)); it != m_labels.constEnd())
            option->text = it.value();
        const QVariant present = index.data(Qt::UserRole + 2);
        if (!present.isNull() && !present.toBool())
            option->state &= ~QStyle::State_Enabled;
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const QString folder = FolderOf(index);
        if (event->type() == QEvent::ToolTip && m_labels.contains(folder)) {
            QToolTip::showText(event->globalPos(), folder, view);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

  private:
    static QString FolderOf(const QModelIndex& index) {
        return index.data(Qt::UserRole + 1).toUrl().toLocalFile();
    }
    QHash<QString, QString> m_labels;
};

// The Wine prefix's drives, C: first, join a dialog's places after the usual ones while it lives.
// Qt writes a dialog's places into its settings when the dialog goes, and the next dialog may
// see another prefix: the drives leave again first.
class DrivePlaces {
  public:
    explicit DrivePlaces(QFileDialog& fd) : m_fd(fd) {
        QList<QUrl> drives;
        QHash<QString, QString> labels;
        for (const WineDrive& drive : WineDrives()) {
            const QString folder = HostPathToQString(drive.folder);
            // Two letters for one folder: the place is the first one's.
            if (labels.contains(folder))
                continue;
            const QString name = QFileInfo(folder).fileName();
            labels.insert(folder, QString(QChar::fromLatin1(drive.letter)) + QStringLiteral(": ") +
                                      (name.isEmpty() ? folder : name));
            drives << QUrl::fromLocalFile(folder);
        }
        if (drives.isEmpty())
            return;
        for (const QUrl& url : fd.sidebarUrls())
            if (!url.isLocalFile() || !labels.contains(url.toLocalFile()))
                m_usual << url;
        fd.setSidebarUrls(m_usual + drives);
        m_offered = true;
        auto* sidebar = fd.findChild<QListView*>(QStringLiteral("sidebar"));
        if (!sidebar)
            return;
        sidebar->setItemDelegate(new DrivePlaceDelegate(labels, sidebar));
        // Wide enough that the drives' labels are read whole: the text, its folder icon (Qt draws
        // up to 32 pixels) and the margins around both.
        int widest = 0;
        for (const QString& label : labels)
            widest = std::max(widest, sidebar->fontMetrics().horizontalAdvance(label));
        const int wanted = std::min(widest + 32 + 32, 240);
        if (sidebar->minimumWidth() < wanted)
            sidebar->setMinimumWidth(wanted);
    }
    ~DrivePlaces() {
        if (m_offered)
            m_fd.setSidebarUrls(m_usual);
    }
    DrivePlaces(const DrivePlaces&) = delete;
    DrivePlaces& operator=(const DrivePlaces&) = delete;

  private:
    QFileDialog& m_fd;
    QList<QUrl> m_usual;
    bool m_offered = false;
};

// The host folder a path text names, when it is one.
QString FolderOf(const std::string& pathText) {
    const std::string host = pathText.empty() ? std::string() : HostPathOf(pathText);
    if (host.empty())
        return {};
    const QString folder = HostPathToQString(host);
    return QFileInfo(folder).isDir() ? folder : QString();
}

// The model's screen point comes from the layout's places; the window manager put the window
// elsewhere. A menu opened for a control opens at the same point of that control's widget.
QPoint ScreenPointOf(TPopupMenu& popup, int x, int y) {
    const TControl* control = popup.PopupComponent();
    QtPeer* peer = QtPeer::Of(control);
    if (!peer || !peer->Widget())
        return {x, y};
    // The offset inside the control is carried over: model origin (100, 200), point (110, 205) and
    // a widget at (400, 300) give (410, 305).
    const TPoint origin = control->ClientToScreen(TPoint{0, 0});
    return peer->Widget()->mapToGlobal(QPoint(x - origin.X, y - origin.Y));
}

// Fills the menu from the parent's visible items and calls itself for items with children. Only
// leaves enter the map, so a chosen action leads straight to its model item.
void BuildMenu(QMenu& menu, TMenuItem& parent, std::map<QAction*, TMenuItem*>& items) {
    // Groups are made anew for each menu level, so equal GroupIndex values in different submenus
    // do not affect each other.
    std::map<int, QActionGroup*> groups;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible())
            continue;
        if (item->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(ToQString(item->Caption()));
            sub->setEnabled(item->Enabled());
            BuildMenu(*sub, *item, items);
            continue;
        }
        QAction* action = menu.addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        if (item->RadioItem() || item->Checked()) {
            // Checkable must come first: setChecked has no effect on an action that is not
            // checkable.
            action->setCheckable(true);
            action->setChecked(item->Checked());
        }
        if (item->RadioItem()) {
            QActionGroup*& group = groups[item->GroupIndex()];
            if (!group)
                group = new QActionGroup(&menu);
            group->addAction(action);
        }
        items.emplace(action, item);
    }
}

}  // namespace

int QtMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    std::vector<Choice> choices;
    switch (flags & MB_BUTTONMASK) {
        case MB_OKCANCEL:
            choices = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
            break;
        case MB_YESNO:
            choices = {{"&Yes", IDYES}, {"&No", IDNO}};
            break;
        case MB_YESNOCANCEL:
            choices = {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
            break;
        default:
            choices = {{"OK", IDOK}};
            break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & MB_ICONMASK) {
        case MB_ICONERROR:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONWARNING:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    // Escape picks Cancel, else No, else OK: for MB_YESNO the indexes are Yes 0 and No 1, so
    // escape is 1.
    int escape = IndexOf(choices, IDCANCEL);
    if (escape < 0)
        escape = IndexOf(choices, IDNO);
    if (escape < 0)
        escape = IndexOf(choices, IDOK);
    const int pressed = RunBox(text, ToQString(caption), icon, choices, 0, escape);
    if (pressed >= 0)
        return choices[pressed].result;
    // Reached when no button was recorded; a Yes/No box has no Cancel, so it answers IDNO.
    return (flags & MB_BUTTONMASK) == MB_YESNO ? IDNO : IDCANCEL;
}

int QtMessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // The table fixes the order on screen: mbCancel | mbNo | mbYes still shows Yes, No, Cancel.
    static const struct {
        unsigned button;
        Choice choice;
    } all[] = {
        {mbYes, {"&Yes", mrYes}},          {mbNo, {"&No", mrNo}},          {mbOK, {"OK", mrOk}},
        {mbCancel, {"Cancel", mrCancel}},  {mbAbort, {"&Abort", mrAbort}}, {mbRetry, {"&Retry", mrRetry}},
        {mbIgnore, {"&Ignore", mrIgnore}},
    };
    std::vector<Choice> choices;
    for (const auto& b : all)
        if (buttons & b.button)
            choices.push_back(b.choice);
    if (choices.empty())
        choices.push_back({"OK", mrOk});
    // The caption is the library's rule; the icon goes with the kind.
    const std::string caption = MsgDlgCaption(type);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type) {
        case mtWarning:
            icon = QMessageBox::Warning;
            break;
        case mtError:
            icon = QMessageBox::Critical;
            break;
        case mtInformation:
            icon = QMessageBox::Information;
            break;
        case mtConfirmation:
            icon = QMessageBox::Question;
            break;
        case mtCustom:
            break;
    }
    // The classic dialog: OK (else Yes, else the first) is the default; Cancel (else No, else OK)
    // answers Escape.
    int defaultIndex = IndexOf(choices, mrOk);
    if (defaultIndex < 0)
        defaultIndex = IndexOf(choices, mrYes);
    // With Abort, Retry and Ignore alone, Abort at index 0 becomes the default, and the escape
    // index below stays -1.
    if (defaultIndex < 0)
        defaultIndex = 0;
    int escape = IndexOf(choices, mrCancel);
    if (escape < 0)
        escape = IndexOf(choices, mrNo);
    if (escape < 0)
        escape = IndexOf(choices, mrOk);
    const int pressed = RunBox(text, ToQString(caption), icon, choices, defaultIndex, escape);
    // A box closed without a button answers mrCancel, even if Cancel was not offered.
    return pressed >= 0 ? choices[pressed].result : mrCancel;
}

bool QtInputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    QDialog dialog(DialogParent());
    dialog.setObjectName(QStringLiteral("InputQuery"));
    dialog.setWindowTitle(ToQString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(ToQString(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("InputQueryEdit"));
    // Set before the text, so a longer starting value is cut to 255 characters.
    edit->setMaxLength(255);
    edit->setText(ToQString(value));
    edit->selectAll();
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(300);
    // On Cancel or Escape the caller's value stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = FromQString(edit->text());
    return true;
}

bool QtExecuteFileDialog(TOpenDialog& dialog, bool save) {
    QFileDialog fd(DialogParent(), ToQString(dialog.Title()));
    fd.setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions read as the program wrote them; the patterns behind them are Qt's.
    fd.setOption(QFileDialog::HideNameFilterDetails);
    const TOpenOptions options = dialog.Options();
    fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        fd.setFileMode(QFileDialog::AnyFile);
    else if (options & ofAllowMultiSelect)
        fd.setFileMode(QFileDialog::ExistingFiles);
    else
        fd.setFileMode((options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fd.setOption(QFileDialog::DontConfirmOverwrite, !(save && (options & ofOverwritePrompt)));
    // Windows matches names without regard to case.
    fd.setFilter(fd.filter() & ~QDir::CaseSensitive);
    const DrivePlaces drives(fd);

    QStringList filters, descriptions;
    for (const auto& [description, patterns] : dialog.FilterEntries()) {
        descriptions << ToQString(description).trimmed();
        filters << ToQString(description) + QStringLiteral(" (") + QtPatternsOf(patterns) + u')';
    }
    if (filters.isEmpty())
        filters << QStringLiteral("All Files (*)");
    fd.setNameFilters(filters);
    if (dialog.FilterIndex() >= 1 && dialog.FilterIndex() <= filters.size())
        fd.selectNameFilter(filters[dialog.FilterIndex() - 1]);

    if (!dialog.InitialDir().empty()) {
        const std::string host = HostPathOf(dialog.InitialDir());
        if (!host.empty())
            fd.setDirectory(HostPathToQString(host));
    }
    if (!dialog.FileName().empty()) {
        if (NamesAFolder(dialog.FileName())) {
            const std::string host = HostPathOf(dialog.FileName());
            if (!host.empty())
                fd.selectFile(HostPathToQString(host));
        } else {
            fd.selectFile(ToQString(dialog.FileName()));
        }
    }
    std::string ext = dialog.DefaultExt();
    if (!ext.empty() && ext.front() == '.')
        ext.erase(0, 1);
    fd.setDefaultSuffix(ToQString(ext));

    QStringList chosen;
    for (;;) {
        if (fd.exec() != QDialog::Accepted)
            return false;
        chosen = fd.selectedFiles();
        if (chosen.isEmpty())
            return false;
        bool folderMissing = false;
        if (options & ofPathMustExist)
            for (const QString& file : chosen)
                folderMissing = folderMissing || !QFileInfo(file).absoluteDir().exists();
        if (!folderMissing)
            break;
        QMessageBox::warning(&fd, fd.windowTitle(), QStringLiteral("The path does not exist."));
    }
    dialog.Files().BeginUpdate();
    dialog.Files().Clear();
    for (const QString& file : chosen)
        dialog.Files().Add(PathTextOf(QStringToHostPath(file)));
    dialog.Files().EndUpdate();
    dialog.SetFileName(PathTextOf(QStringToHostPath(chosen.front())));
    // The dialog names the chosen filter as it shows it: without the patterns behind it.
    const QString selected = fd.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (selected == filters[i] || (i < descriptions.size() && selected == descriptions[i]))
            dialog.SetFilterIndex(static_cast<int>(i) + 1);
    return true;
}

bool QtBrowseForFolder(const std::string& title, std::string& folder) {
    QFileDialog fd(DialogParent(), ToQString(title));
    fd.setOption(QFileDialog::DontUseNativeDialog);
    fd.setOption(QFileDialog::ShowDirsOnly);
    fd.setFileMode(QFileDialog::Directory);
    const DrivePlaces drives(fd);
    // At the folder given, else at drive C:, the top of the name space a Windows user knows.
    QString start = FolderOf(folder);
    if (start.isEmpty())
        start = FolderOf("C:\\");
    if (!start.isEmpty())
        fd.setDirectory(start);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty())
        return false;
    folder = PathTextOf(QStringToHostPath(fd.selectedFiles().front()));
    return true;
}

void QtPopup(TPopupMenu& popup, int x, int y) {
    TMenuItem* chosen = nullptr;
    {
        QMenu menu(DialogParent());
        menu.setObjectName(ToQString(popup.Name()));
        std::map<QAction*, TMenuItem*> items;
        BuildMenu(menu, popup.Items(), items);
        if (menu.isEmpty())
            return;
        QAction* action = menu.exec(ScreenPointOf(popup, x, y));
        // A dismissed menu returns null, which is not in the map, so nothing is chosen.
        if (auto it = items.find(action); it != items.end())
            chosen = it->second;
    }
    // The handler runs after the menu is destroyed, so it can open dialogs or menus of its own
    // without this one on screen.
    if (chosen) {
        try {
            chosen->UserClick();
        } catch (...) {
            // The gesture shows the library's exceptions itself; nothing may cross into Qt.
        }
    }
}
