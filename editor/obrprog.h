#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "editor/grid_widget.h"
#include "link/clock.h"
#include "link/com_port_class.h"
#include "link/serial_port.h"
#include "model/grid_state.h"
#include "model/print_footer.h"
#include "model/prog_dun_class.h"
#include "platform/gui/help_viewer.h"
#include "platform/gui/qt_ui.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace dun7 {

class TFormVkl;
class TFormPort;
class TFormSig;
class TFormZa;
class TFormVyh;
class TFormFB;
class TFormNastr;
class MainWindowFiles;
struct SchemeFileDialogs;

// Scroll step of Page Up and Page Down on the grid, in pixels.
inline constexpr int kGridPageStep = 400;

// The main window: menu, tool bar, the device number and variant code controls, and the cell
// grid in its scroll box. It owns the model and the link for the whole run.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The editing and settings dialogs, created at start-up after this window and reused.
    struct Dialogs {
        TFormVkl* vkl = nullptr;
        TFormPort* port = nullptr;
        TFormSig* sig = nullptr;
        TFormZa* za = nullptr;
        TFormVyh* vyh = nullptr;
        TFormFB* fb = nullptr;
        TFormNastr* nastr = nullptr;
    };

    // Start, exit and password belong to the application shell, which plugs them in here.
    struct Lifecycle {
        std::function<void()> formShow;        // the first showing: password entry
        std::function<void()> exitCommand;     // "Выход": the exit questions, then close
        std::function<void()> formClose;       // the closing questions, whoever closes
        std::function<void()> changePassword;  // "Замена пароля"
    };

    // `ui` replaces the window's own message boxes (tests); `port` the machine's serial port.
    explicit TForm1(Ui* ui = nullptr, std::unique_ptr<SerialPort> port = nullptr,
                    QWidget* parent = nullptr);
    ~TForm1() override;

    void setDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }
    const Dialogs& dialogs() const { return dialogs_; }
    void setLifecycle(Lifecycle lifecycle) { lifecycle_ = std::move(lifecycle); }
    // The access level of the run (0 reading only, 1 full) is the shell's session's; the shell
    // plugs in where to read it. Without it the window reads only.
    void setAccessLevel(std::function<int()> level) { accessLevel_ = std::move(level); }
    int accessLevel() const { return accessLevel_ ? accessLevel_() : 0; }
    // The file dialogs of "Открыть схему" and "Сохранить как ..."; tests answer with paths.
    void setSchemeFileDialogs(const SchemeFileDialogs& dialogs);
    // The print dialog of "Печать": true when the operator chose a printer. Tests print to a
    // file instead.
    void setPrintDialog(std::function<bool(QPrinter&)> dialog) { printDialog_ = std::move(dialog); }

    Ui& ui() { return ui_; }
    HelpViewer& helpViewer() { return help_; }
    bool helpPointerMode() const { return helpPointerMode_; }

    // --- Window events and commands ---
    void FormCreate();
    // Scrolling keys seen before the focused control; true when the key scrolled the grid.
    bool FormKeyDown(int key);
    void CBoxUstrClick();
    void CBoxUstrZClick();
    void NCloseClick();
    void NHelp1Click();
    void HelpCClick();
    void N1ParolClick();
    // Mouse-down on a grid element: context help while the help pointer is up.
    void PanelS1MouseDown(const GridHit& hit, const QPoint& globalPos);

    // The scheme on screen has changed since it was last opened, saved, read or written.
    bool modified() const { return progDun.modified != 0; }
    // The operator declined to save or to send the changes on exit.
    void dropChanges() { progDun.modified = 0; }

    // Puts the grid data on the screen: the grid itself and the controls above it that the
    // model shows, hides, enables or presses.
    void refreshView();

    // Commands that come with the scheme file, the device link and the editing dialogs.
    void OpenFileClick();
    // "Открыть схему" for a file chosen beforehand, without the open dialog.
    void openSchemeFile(const std::string& path);
    void SaveFileClick();
    void PrintClick();
    void InPortClick();
    void OutPortClick();
    void PortClick();
    void NTextClick();
    // What every scheme command does first: without a scheme, the offer to create one (and the
    // exit command when it is declined); then the variant code as the fields hold it now. True
    // when the command may go on.
    bool readyForSchemeCommand();
    // Asked while no scheme exists: true when the operator declined to create one and the
    // exit command is to run. Reading-only access is told it may not create one.
    bool confirmSchemeCreated();
    void SignClick();
    void ZaderClick();
    void VyhClick();
    void ANDClick();
    // "Создать конфигурацию": offers to save unsaved changes, then creates.
    void Button2Click();
    // The create-configuration command itself, as the loaders run it after filling the fields.
    // False when the code in the fields was refused.
    bool createConfiguration();
    void PVnKvitClick();
    // A click on a grid element (selection and the editing commands it starts; grid_clicks.cpp).
    void Panelvx1Click(const GridHit& hit);
    // The contact-state button of a grid slot was clicked; the grid has flipped it already.
    void NOTVh11Click(int slot);
    // The in-place output label editor lost the focus: its text goes to the output's label.
    void EditTextExit();
    // Key-down and leaving of the variant code fields Edit1 and Edit2 (variant_fields.cpp).
    // True when the key must not reach the field.
    bool EditNPortKeyDown(QLineEdit* field, int qtKey, Qt::KeyboardModifiers modifiers);
    void EditNPortExit(QLineEdit* field);
    // Leaving a code field with the input-error feedback going to `ui` (the field watcher counts
    // the boxes it shows).
    void leaveVariantField(QLineEdit* field, Ui& ui);
    // Reads the code fields given (either may be null) into the code the window keeps; a refused
    // part has had its feedback and keeps its old value. True when a part was refused.
    bool readVariantCodeFields(Ui& ui, QLineEdit* part1, QLineEdit* part2);

private:
    std::unique_ptr<SerialPort> port_;
    SteadyClock clock_;
    QtUi qtUi_;
    Ui& ui_;

public:
    TComPortClass comPort;
    TProgDunClass progDun;
    GridState grid;  // what the model draws; the grid widget shows it

    // Actions, in the order of the action list.
    QAction* AText = nullptr;
    QAction* ASign = nullptr;
    QAction* AZader = nullptr;
    QAction* ABlVyh = nullptr;
    QAction* AOpenFile = nullptr;
    QAction* AClose = nullptr;
    QAction* ASaveFile = nullptr;
    QAction* APrint = nullptr;
    QAction* AOutPort = nullptr;
    QAction* AInPort = nullptr;
    QAction* AFB = nullptr;
    QAction* ARezerv = nullptr;
    QAction* AParol = nullptr;
    QAction* AHelp = nullptr;
    QAction* APort = nullptr;
    QAction* HelpC = nullptr;  // the "?" entry of the main menu

    QToolBar* ToolBar1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CBoxUstr = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label15 = nullptr;
    QComboBox* CBoxUstrZ = nullptr;
    QLabel* Label11 = nullptr;
    QToolButton* PVnKvit = nullptr;
    QFrame* Panel1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    GridWidget* gridWidget = nullptr;
    QLineEdit* EditText = nullptr;    // in-place editor of output labels, on the grid
    QLineEdit* EditNUstrZ = nullptr;  // device-number entry, kept hidden

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createControls();
    void connectCommands();
    void connectVariantFields();
    void connectLabelEditor();
    void leaveHelpPointerMode();
    // Opening a file, reading a device and creating a configuration replace the scheme on the
    // screen: changes not yet saved would be lost unseen, so the operator may save them first.
    void offerToSaveChanges();
    QWidget* stripWidget(StripControl control) const;
    void syncStripControls();
    // The status bar names the fingerprint of the configuration last opened, saved, read or
    // written, marked as such once the scheme has been changed since (main_window_fingerprint.cpp).
    void rememberFingerprint();
    void forgetFingerprint();
    void showFingerprint();
    // The file or device the scheme on screen last came from or went to, for the print-out's
    // footer and file name: set by a completed open, save or read, cleared by a new scheme.
    void rememberSource(SchemeSource source) { source_ = std::move(source); }
    // After a completed open or save: the file's fingerprint and name.
    void rememberFileScheme();
    // The scheme file last opened or saved in this run (UTF-8), empty before the first.
    const std::string& schemeFileName();

    HelpViewer help_;
    Dialogs dialogs_;
    Lifecycle lifecycle_;
    std::function<int()> accessLevel_;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool helpPointerMode_ = false;
    std::string fingerprint_;
    QLabel* fingerprintLabel_ = nullptr;
    SchemeSource source_;
    // The scheme file commands with the file name of the run (main_window_files.cpp).
    MainWindowFiles& files();
    std::shared_ptr<MainWindowFiles> files_;
    std::function<bool(QPrinter&)> printDialog_;
    // Declared last: gone before the fields and the model they serve, so that the focus leaving
    // a field while the window's widgets are destroyed reaches no half-destroyed window.
    std::unique_ptr<QObject> variantFieldWatcher_;
    std::unique_ptr<QObject> labelEditorWatcher_;
};

}  // namespace dun7
