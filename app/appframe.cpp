/*
 * Builds and runs the main configuration window: a fixed 700×500 frameless frame with a title bar,
 * a toolbar, a left menu, a page view, a help area and a status bar, all made by the helpers in
 * the anonymous namespace. The constructor creates the pages, which m_pages owns, and registers
 * each one with the page manager under a menu button or a hidden trigger button. It also attaches
 * the pages to the model under numeric view ids. The model then drives the frame through update(),
 * which consumes one-shot request flags, mirrors link and flight state into the toolbar, lamps and
 * navigation, and appends pending log text to a per-run file. Toolbar and menu slots turn user
 * actions into serial-manager state changes and queued commands, and mark the controller busy with
 * the queue length as the progress total.
 */
#include "app/appframe.h"

#include "app/settingscommands.h"
#include "check/formcheck.h"
#include "check/formerrorcode.h"
#include "check/formversioninfo.h"
#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/autopilotpage.h"
#include "pages/centersetpage.h"
#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/gimbalpage.h"
#include "pages/sensormountingpage.h"
#include "pages/step9page.h"
#include "pages/swashpage.h"
#include "pages/tailgyropage.h"
#include "pages/txcalibrationpage.h"
#include "pages/wizardintropage.h"
#include "platform/runlog.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/changedmonitor.h"
#include "shell/doredazid.h"
#include "shell/formmenubutton.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "shell/toolbutton.h"
#include "shell/wizard.h"
#include "upgrade/formfirmwareupdate.h"
#include "upgrade/forminternalupgrade.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

// The window's texts live in the context named after its form, the one its translations are keyed to.
class ZORWindow
{
    // Gives the class a static tr() that translates in the ZORWindow context; every caption in
    // this file goes through it, and the QT_TRANSLATE_NOOP table in updateStatusBar names the same
    // context so its strings resolve the same way.
    Q_DECLARE_TR_FUNCTIONS(ZORWindow)
};

namespace {

// Resource folders for the frame and toolbar pictures; the button helpers append stems and
// suffixes to these, so a renamed picture must keep the stem-plus-suffix pattern.
const QString framePath = QStringLiteral(":/png/Resources/frame/");
const QString toolbarPath = QStringLiteral(":/png/Resources/toolbar/");

// Makes a plain child widget that can carry a background picture; an empty image leaves the style
// sheet untouched, which is how MainArea gets a flat colour set afterwards instead.
QWidget* area(const QString& name, const QString& image, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    // A plain QWidget paints no style-sheet background unless this attribute is set, so without it
    // the background picture would never show.
    w->setAttribute(Qt::WA_StyledBackground);
    if (!image.isEmpty())
        w->setStyleSheet(QStringLiteral("#%1 { background-image: url(%2); }").arg(name, image));
    return w;
}

// Makes a borderless graphics view with fixed geometry and no scroll bars; the menu, page and
// sample scenes are shown through views made here, and paintEvent keeps the page and sample scene
// rects matched to these view sizes.
QGraphicsView* graphicsView(const QString& name, const QString& image, const QRect& geometry, QWidget* parent)
{
    auto* view = new QGraphicsView(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("#%1 { background-image: url(%2); border: none; }").arg(name, image));
    return view;
}

// Status-bar text: caption labels (caption true) get normal weight and a grey rounded box, while
// value labels get bold white text so update() can rewrite them in place.
QLabel* statusLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent, bool caption = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setBold(!caption);
    label->setFont(font);
    label->setStyleSheet(caption ? QStringLiteral("background-color: rgb(141, 143, 146); color: rgb(30, 34, 40); border-radius: 3px;")
                                 : QStringLiteral("color: white;"));
    return label;
}

// Title-bar tool button, fixed at 61×23 with four background pictures; the disabled text colour
// matters because updateNavigation disables TOOL, INTERNAL and ABOUT during checks and upgrades.
KivToolButton* toolButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new KivToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setFixedSize(61, 23);
    b->setBgNormal(QPixmap(framePath + QStringLiteral("tool_btn_normal.png")));
    b->setBgFocus(QPixmap(framePath + QStringLiteral("tool_btn_focus.png")));
    b->setBgPress(QPixmap(framePath + QStringLiteral("tool_btn_press.png")));
    b->setBgDisabled(QPixmap(framePath + QStringLiteral("tool_btn_disabled.png")));
    QFont font = b->font();
    font.setPixelSize(12);
    b->setFont(font);
    QPalette palette = b->palette();
    palette.setColor(QPalette::ButtonText, QColor(236, 238, 241));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 128, 138));
    b->setPalette(palette);
    return b;
}

// Toolbar button of fixed height 28; pictures are loaded only for a non-empty stem, so WRITE ALL,
// built with an empty stem, shows its caption alone and gets a minimum width instead.
KivPushButton* toolbarButton(const QString& name, const QString& caption, const QString& stem, const QString& suffix,
                             const QString& disabledWord, QWidget* parent)
{
    auto* b = new KivPushButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    if (!stem.isEmpty())
        b->setPictures(toolbarPath + stem, suffix, disabledWord);
    QPalette palette = b->palette();
    palette.setColor(QPalette::ButtonText, QColor(236, 238, 241));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 128, 138));
    b->setPalette(palette);
    QFont font = b->font();
    font.setPixelSize(12);
    font.setBold(true);
    b->setFont(font);
    b->setFixedHeight(28);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A button with a normal, a focus and a disabled picture (pressing and checking show the normal one).
KivPushButton* threeStateButton(const QString& name, const QString& normalFile, const QString& focusFile,
                                const QString& disabledFile, QWidget* parent)
{
    auto* b = new KivPushButton(parent);
    b->setObjectName(name);
    const QPixmap normal(normalFile);
    b->setPictures(normal, QPixmap(focusFile), normal, normal, QPixmap(disabledFile));
    return b;
}

// Builds the three file names from the stem; for example the stem MinBtn gives framePath plus
// MinBtn_Normal.PNG, MinBtn_Focus.PNG and MinBtn_Disable.PNG.
KivPushButton* frameButton(const QString& name, const QString& stem, const QSize& size, QWidget* parent)
{
    const QString base = framePath + stem;
    KivPushButton* b = threeStateButton(name, base + QStringLiteral("_Normal.PNG"), base + QStringLiteral("_Focus.PNG"),
                                        base + QStringLiteral("_Disable.PNG"), parent);
    b->setFixedSize(size);
    return b;
}

// Same pattern as frameButton with a lower-case scheme: the direction up gives
// menu_scroll_up_normal.PNG, menu_scroll_up_focus.PNG and menu_scroll_up_disabled.PNG.
KivPushButton* scrollButton(const QString& name, const QString& direction, const QRect& geometry, QWidget* parent)
{
    const QString base = framePath + QStringLiteral("menu_scroll_") + direction;
    KivPushButton* b = threeStateButton(name, base + QStringLiteral("_normal.PNG"), base + QStringLiteral("_focus.PNG"),
                                        base + QStringLiteral("_disabled.PNG"), parent);
    b->setGeometry(geometry);
    return b;
}

// Drives the busy lamp's blinking in updateStatusBar; it is zeroed whenever the link is idle, so
// each busy period starts from the same phase.
int s_blinkCounter = 0; // one per program

// The status lamps are set on every model update (twice a second while connected): a label given
// a pixmap repaints, and loading one by name looks the file up each time, so a lamp is changed
// only when it is to show another picture.
void showLamp(QLabel* lamp, const QString& picture)
{
    // The last picture path is kept as a dynamic property on the label itself, so no separate
    // cache has to be kept in step with the labels.
    static const char* const shown = "kivLampPicture";
    if (lamp->property(shown).toString() == picture)
        return;
    lamp->setProperty(shown, picture);
    lamp->setPixmap(QPixmap(picture));
}

} // namespace

// The build order matters: buildForm creates the views and buttons everything else uses, buildMenu
// must run before buildPages because pages are registered under the menu's buttons, and
// buildContextHelp needs the sample scene that buildPages creates.
KivAppFrame::KivAppFrame(KivAppModel* model, KivCommunicationController* controller)
    : m_model(model), m_controller(controller)
{
    buildForm();
    openRunLog();
    buildMenu();
    buildPages();
    buildToolMenus();

    // Only these thirteen configuration pages are watched; the check, calibration and firmware
    // pages and wizard steps 1, 3, 8 and 9 are not.
    m_changedMonitor = new KivChangedMonitor(controller, this);
    for (KivAnimationWidget* page : std::initializer_list<KivAnimationWidget*>{
             m_flybarless, m_engine, m_swash, m_tailGyro, m_autoPilot, m_sensorMounting, m_centerSet, m_gimbal, m_step2,
             m_step4, m_step5, m_step6, m_step7})
        m_changedMonitor->monitor(page);

    buildContextHelp();
    // The three groups match the page sets that handleWriteAllPage stores to the model: the
    // normal-mode pages, the wizard-mode pages, and the pages stored in either mode.
    m_settings = new KivSettingsCommands(model, controller, m_pageManager,
                                         {{m_sensorMounting, m_engine, m_flybarless, m_tailGyro, m_swash},
                                          {m_step2, m_step4, m_step5, m_step6, m_step7},
                                          {m_autoPilot, m_gimbal, m_centerSet}},
                                         this);

    // Each id is the key the model uses to find a view; the destructor detaches ids 2 to 26 that
    // belong to this frame, and SlotVersion uses 13 for its dialog, so a new page needs an id that
    // none of these use.
    const QList<QPair<int, KivMVC::KivView*>> views{{11, m_autoPilot}, {6, m_tailGyro}, {4, m_engine}, {5, m_swash},
                                                   {8, m_txCalibration}, {3, m_sensorMounting}, {7, m_flybarless},
                                                   {12, m_check}, {14, m_centerSet}, {15, m_gimbal}, {18, m_step1},
                                                   {19, m_step2}, {20, m_step3}, {21, m_step4}, {22, m_step5},
                                                   {23, m_step6}, {24, m_step7}, {25, m_step8}, {26, m_step9}};
    for (const auto& [id, view] : views)
        m_model->attach(id, view);

    connect(controller, &KivCommunicationController::SignalWizardExit, this, &KivAppFrame::SlotWizardExit);
    connect(controller, &KivCommunicationController::SignalShowMountingPage, this, &KivAppFrame::showMountingPage);
    connect(m_write, &QPushButton::clicked, this, &KivAppFrame::handleWriteCurrentPage);
    connect(m_writeAll, &QPushButton::clicked, this, &KivAppFrame::handleWriteAllPage);
    connect(m_read, &QPushButton::clicked, this, &KivAppFrame::SlotRead);
    connect(m_wizardButton, &QPushButton::clicked, this, &KivAppFrame::SlotWizard);
    connect(m_save, &QPushButton::clicked, this, &KivAppFrame::SlotSAVE);
    connect(m_open, &QPushButton::clicked, this, &KivAppFrame::SlotLOAD);
    // The close button closes the window and then detaches all views and stops the context help;
    // endForFlightLog does the same two steps in the opposite order.
    connect(m_close, &QPushButton::clicked, this, [this] {
        close();
        SlotAppClose();
    });
    connect(m_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_errButton, &QPushButton::clicked, this, &KivAppFrame::ShowErrorCode);
    connect(m_tool, &QToolButton::clicked, this, &KivAppFrame::SlotMenuPopup);
    connect(m_about, &QToolButton::clicked, this, &KivAppFrame::SlotMenuPopup);
    connect(m_menuUp, &QPushButton::clicked, m_menu.get(), &KivTabMenu::SlotMenuScrollUp);
    connect(m_menuDown, &QPushButton::clicked, m_menu.get(), &KivTabMenu::SlotMenuScrollDown);
    // Both connections fire on the same click in the order they were made: the controller returns
    // to the mounting page first, and then ExitUpgrade leaves upgrade mode and refreshes view 2.
    connect(m_firmware->cancelButton(), &QPushButton::clicked, controller, &KivCommunicationController::EntryMountingPage);
    connect(m_firmware->cancelButton(), &QPushButton::clicked, this, &KivAppFrame::ExitUpgrade);
    connect(m_internal, &QToolButton::clicked, this, &KivAppFrame::SlotLocalUpgrade);

    // The window draws its own title bar, so moving it is handled by the mouse handlers at the end
    // of this file.
    setWindowFlags(Qt::FramelessWindowHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // Centres the window using its fixed 700×500 size; for example, an available area of
        // 1920×1040 places it at (610, 270).
        move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);
    }
    // INTERNAL is laid out in the title bar but hidden; the tool menu's "Firmware from file..."
    // entry reaches the same slot.
    m_internal->hide();
}

KivAppFrame::~KivAppFrame()
{
    delete m_pageManager; // its state machine animates the pages: stop it first
    m_pageManager = nullptr;
    // Only the ids this frame attached are released, whether the view is the frame itself or one
    // of its own pages; a view registered by other code under an id in this range is left
    // attached.
    for (int id = 2; id <= 26; ++id) {
        KivMVC::KivView* view = m_model->view(id);
        // The pointer comparison goes through KivMVC::KivView* because the model hands back
        // base-class pointers, and the pages are held as their concrete types.
        const bool mine = view == this || std::any_of(m_pages.cbegin(), m_pages.cend(), [view](const auto& p) {
            return static_cast<KivMVC::KivView*>(p.get()) == view;
        });
        if (mine)
            m_model->detach(id);
    }
    // The pages are items of the page scene, which would delete them: take them out first.
    for (const auto& page : m_pages)
        if (page->scene())
            page->scene()->removeItem(page.get());
}

// Every page is built with the controller as its first argument, followed by any extra arguments
// (the wizard for steps 1 to 8); m_pages owns the page, and the raw pointer returned is only a
// handle for the member fields.
template <typename Page, typename... Args>
Page* KivAppFrame::addPage(Args... args)
{
    auto page = std::make_unique<Page>(m_controller, args...);
    Page* raw = page.get();
    m_pages.push_back(std::move(page));
    return raw;
}

void KivAppFrame::buildForm()
{
    // The object name is also the window's style-sheet id, and it matches the translation context
    // declared by ZORWindow.
    setObjectName(QStringLiteral("ZORWindow"));
    setWindowTitle(ZORWindow::tr("KIV Zor Doredazid"));
    setFixedSize(700, 500);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title bar.
    m_titleArea = area(QStringLiteral("TitleArea"), framePath + QStringLiteral("title.png"), this);
    m_titleArea->setFixedSize(700, 30);
    auto* title = new QHBoxLayout(m_titleArea);
    title->setContentsMargins(8, 0, 10, 0);
    title->setSpacing(6);
    auto* logo = new QLabel(m_titleArea);
    logo->setObjectName(QStringLiteral("label_2"));
    logo->setPixmap(QPixmap(framePath + QStringLiteral("Logo.png")));
    title->addWidget(logo);
    title->addSpacing(10);
    m_tool = toolButton(QStringLiteral("TB_TOOL"), ZORWindow::tr("TOOL"), m_titleArea);
    m_internal = toolButton(QStringLiteral("PB_INTERNAL"), ZORWindow::tr("INTERNAL"), m_titleArea);
    m_about = toolButton(QStringLiteral("DTB_ABOUT"), ZORWindow::tr("ABOUT"), m_titleArea);
    title->addWidget(m_tool);
    title->addWidget(m_internal);
    title->addWidget(m_about);
    title->addStretch();
    auto* caption = new QLabel(ZORWindow::tr("Zor One configuration"), m_titleArea);
    caption->setStyleSheet(QStringLiteral("color: rgb(170, 178, 188); font-size: 11px;"));
    title->addWidget(caption);
    title->addSpacing(14);
    m_min = frameButton(QStringLiteral("MinBTN"), QStringLiteral("MinBtn"), QSize(11, 9), m_titleArea);
    m_close = frameButton(QStringLiteral("CloseBTN"), QStringLiteral("CloseBtn"), QSize(9, 9), m_titleArea);
    title->addWidget(m_min);
    title->addSpacing(6);
    title->addWidget(m_close);
    outer->addWidget(m_titleArea);

    // Toolbar.
    QWidget* menuArea = area(QStringLiteral("MenuArea"), framePath + QStringLiteral("toolbar_background.PNG"), this);
    menuArea->setFixedSize(700, 35);
    auto* toolbar = new QHBoxLayout(menuArea);
    toolbar->setContentsMargins(10, 3, 10, 4);
    toolbar->setSpacing(4);
    // The first three buttons sit on the left, and after the stretch READ, WRITE and WRITE ALL sit
    // on the right; updateToolbar enables and disables them as these two groups.
    m_save = toolbarButton(QStringLiteral("DPB_SAVE"), ZORWindow::tr("EXPORT"), QStringLiteral("save_btn"), QStringLiteral(".PNG"), QStringLiteral("disable"), menuArea);
    m_open = toolbarButton(QStringLiteral("DPB_OPEN"), ZORWindow::tr("IMPORT"), QStringLiteral("load_btn"), QStringLiteral(".PNG"), QStringLiteral("disable"), menuArea);
    m_wizardButton = toolbarButton(QStringLiteral("DPB_WIZARD"), ZORWindow::tr("WIZARD"), QStringLiteral("wizard_btn"), QStringLiteral(".PNG"), QStringLiteral("disable"), menuArea);
    m_write = toolbarButton(QStringLiteral("DPB_WRITE"), ZORWindow::tr("WRITE"), QStringLiteral("write_btn"), QStringLiteral(".png"), QStringLiteral("disabled"), menuArea);
    m_read = toolbarButton(QStringLiteral("DPB_READ"), ZORWindow::tr("READ"), QStringLiteral("read_btn"), QStringLiteral(".png"), QStringLiteral("disabled"), menuArea);
    m_writeAll = toolbarButton(QStringLiteral("DPB_WRITEALL"), ZORWindow::tr("WRITE ALL"), QString(), QString(), QString(), menuArea);
    m_writeAll->setMinimumWidth(120);
    for (KivPushButton* b : {m_save, m_open, m_wizardButton})
        toolbar->addWidget(b);
    toolbar->addStretch();
    for (KivPushButton* b : {m_read, m_write, m_writeAll})
        toolbar->addWidget(b);
    outer->addWidget(menuArea);

    // Page area: menu on the left, the page, help picture and text on the right.
    QWidget* center = area(QStringLiteral("CenterArea"), framePath + QStringLiteral("background.png"), this);
    auto* centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* main = area(QStringLiteral("MainArea"), QString(), center);
    main->setStyleSheet(QStringLiteral("#MainArea { background-color: rgb(218, 218, 218); }"));
    // The main area is held at 405 px; the fixed window size of 700×500 is shared with the 30 px
    // title, the 35 px toolbar and the 30 px status bar.
    main->setMaximumHeight(405);
    main->setFixedHeight(405);
    centerLayout->addWidget(main);
    outer->addWidget(center);

    // Children of MainArea are placed by absolute geometry rather than by layout: the menu column
    // runs from x 8 to 93, the page from 94 to 463, a 6 px divider follows, and the sample picture
    // and help text fill the right side from 469.
    m_menuUp = scrollButton(QStringLiteral("DPB_MENU_UP"), QStringLiteral("up"), QRect(8, 0, 85, 14), main);
    m_menuView = graphicsView(QStringLiteral("GV_MENU"), framePath + QStringLiteral("menuPanel_background.PNG"), QRect(8, 14, 85, 369), main);
    m_menuDown = scrollButton(QStringLiteral("DPB_MENU_DOWN"), QStringLiteral("down"), QRect(8, 383, 85, 14), main);
    m_pageView = graphicsView(QStringLiteral("GV_PAGE"), framePath + QStringLiteral("page_background.PNG"), QRect(94, 0, 370, 396), main);
    QWidget* vSlice = area(QStringLiteral("widget_3"), framePath + QStringLiteral("v_slice.png"), main);
    vSlice->setGeometry(463, 0, 6, 396);
    m_sampleView = graphicsView(QStringLiteral("GV_SAMPLE"), framePath + QStringLiteral("image_background.png"), QRect(469, 0, 221, 166), main);
    QWidget* hSlice = area(QStringLiteral("widget_4"), framePath + QStringLiteral("h_slice.png"), main);
    hSlice->setGeometry(469, 165, 221, 6);
    // Read-only help text that the context-help painters write into, alongside the sample scene,
    // when the pointer moves over a watched page.
    m_help = new QTextEdit(main);
    m_help->setObjectName(QStringLiteral("HELP_INFORMATION"));
    m_help->setGeometry(468, 173, 222, 222);
    m_help->setMinimumSize(221, 183);
    m_help->setReadOnly(true);
    m_help->setFrameShape(QFrame::NoFrame);
    m_help->setStyleSheet(QStringLiteral("#HELP_INFORMATION { background-image: url(%1help_background.png); color: rgb(43, 52, 64); }").arg(framePath));

    // Status bar.
    QWidget* status = area(QStringLiteral("StatusArea"), framePath + QStringLiteral("status_background.png"), this);
    status->setFixedSize(700, 30);
    m_connectFlag = new QLabel(status);
    m_connectFlag->setObjectName(QStringLiteral("ConnectFlag"));
    m_connectFlag->setGeometry(7, 10, 14, 14);
    // The first showLamp calls record the grey pictures on the labels, so the first update()
    // changes a lamp only if its picture differs from these.
    showLamp(m_connectFlag, QStringLiteral(":/png/Resources/masterLED_red_gray.png"));
    m_connectFlag->setToolTip(ZORWindow::tr("Connection"));
    m_busyFlag = new QLabel(status);
    m_busyFlag->setObjectName(QStringLiteral("BusyFlag"));
    m_busyFlag->setGeometry(30, 10, 14, 14);
    showLamp(m_busyFlag, QStringLiteral(":/png/Resources/masterLED_blue_gray.png"));
    m_busyFlag->setToolTip(ZORWindow::tr("Transfer"));
    statusLabel(QStringLiteral("label_3"), ZORWindow::tr("PILOT"), QRect(70, 5, 55, 20), status, true);
    m_controlMode = statusLabel(QStringLiteral("ControlMode"), ZORWindow::tr("UnKnown"), QRect(130, 6, 71, 17), status);
    statusLabel(QStringLiteral("label_4"), ZORWindow::tr("GYRO"), QRect(205, 5, 55, 20), status, true);
    m_rateMode = statusLabel(QStringLiteral("RateMode"), ZORWindow::tr("Rate"), QRect(267, 6, 41, 17), status);
    // The text here is a placeholder; updateStatusBar overwrites the gain, mode, engine and FBL
    // labels on the first model update.
    m_gain = statusLabel(QStringLiteral("HeadLockGain"), QStringLiteral("99.9%"), QRect(311, 6, 41, 17), status);
    statusLabel(QStringLiteral("label_5"), ZORWindow::tr("ENG"), QRect(357, 5, 43, 20), status, true);
    m_engineMode = statusLabel(QStringLiteral("EngineMode"), ZORWindow::tr("Gov.Control"), QRect(408, 6, 81, 17), status);
    statusLabel(QStringLiteral("label_6"), ZORWindow::tr("FBL"), QRect(494, 5, 39, 20), status, true);
    m_fblStatus = statusLabel(QStringLiteral("FBLStatus"), ZORWindow::tr("OFF"), QRect(541, 6, 31, 17), status);
    // ERR is a flat button rather than a label so that clicking it opens the error-code dialog;
    // its text colour turns red while the model reports a non-zero error code.
    m_errButton = new QPushButton(ZORWindow::tr("ERR"), status);
    m_errButton->setObjectName(QStringLiteral("label_ERR"));
    m_errButton->setGeometry(600, 4, 51, 23);
    m_errButton->setFlat(true);
    m_errButton->setCursor(Qt::PointingHandCursor);
    m_errorCode = statusLabel(QStringLiteral("ErrorCode"), ZORWindow::tr("OK!"), QRect(653, 6, 31, 17), status);
    outer->addWidget(status);
}

void KivAppFrame::buildMenu()
{
    m_menuScene = new QGraphicsScene(this);
    // The scene rect starts at (-8, -10), which shifts the menu buttons right and down inside the
    // 85×369 view.
    m_menuScene->setSceneRect(-8, -10, 85, 369);
    m_menuView->setScene(m_menuScene);
    m_menu = std::make_unique<KivTabMenu>();
    m_menu->setScene(m_menuScene);
    // The translated captions in this list are the keys that buildPages and showMountingPage later
    // pass to findButton, so a caption changed here must be changed there as well, or its page is
    // never registered.
    const QList<QPair<QString, QString>> entries{
        {ZORWindow::tr("Mounting"), QStringLiteral("mounting.png")},      {ZORWindow::tr("Flybarless"), QStringLiteral("flybarless.png")},
        {ZORWindow::tr("SwashPlate"), QStringLiteral("swashpalte.png")},  {ZORWindow::tr("Tail Gyro"), QStringLiteral("tailgyro.png")},
        {ZORWindow::tr("Engine"), QStringLiteral("engine.png")},          {ZORWindow::tr("Tx Cali"), QStringLiteral("calibration.png")},
        {ZORWindow::tr("Check"), QStringLiteral("check.png")},            {ZORWindow::tr("AutoPilot"), QStringLiteral("autopilot.png")},
        {ZORWindow::tr("Center CFG"), QStringLiteral("CenterSetting.png")}, {ZORWindow::tr("Gimbal"), QStringLiteral("Gimbal.png")}};
    // The menu receives the buttons in list order, and build() runs once after all of them have
    // been added.
    for (const auto& [caption, picture] : entries)
        m_menu->addButton(new KivFormMenuButton(caption, QPixmap(framePath + picture)));
    m_menu->build();
}

void KivAppFrame::buildPages()
{
    // The 300×300 rect is temporary; once the pages are set up it is replaced by the page view's
    // size, and paintEvent keeps the two in step.
    m_pageScene = new QGraphicsScene(0, 0, 300, 300, this);
    m_pageView->setScene(m_pageScene);
    m_pageView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pageManager = new KivPageManager(m_pageScene, this);
    // The wizard has to exist before steps 1 to 8, which take it as a constructor argument; step 9
    // is built without it and is wired afterwards through connectStep with its back and finish
    // buttons.
    m_wizard = std::make_unique<KivWizard>(m_controller); // before its steps, which connect to it
    m_autoPilot = addPage<KivFormAutoPilot>();
    m_tailGyro = addPage<KivFormHeadLock>();
    m_engine = addPage<KivFormEngine>();
    m_swash = addPage<KivFormSwash>();
    m_txCalibration = addPage<KivFormTxCalibration>();
    m_sensorMounting = addPage<KivFormSensorMounting>();
    m_flybarless = addPage<KivFormFlybarless>();
    m_centerSet = addPage<KivFormCenterSet>();
    m_gimbal = addPage<KivFormGimbal>();
    m_check = addPage<KivFormCheck>();
    m_step1 = addPage<KivFormStep1>(m_wizard.get());
    m_step2 = addPage<KivFormStep2>(m_wizard.get());
    m_step3 = addPage<KivFormStep3>(m_wizard.get());
    m_step4 = addPage<KivFormStep4>(m_wizard.get());
    m_step5 = addPage<KivFormStep5>(m_wizard.get());
    m_step6 = addPage<KivFormStep6>(m_wizard.get());
    m_step7 = addPage<KivFormStep7>(m_wizard.get());
    m_step8 = addPage<KivFormStep8>(m_wizard.get());
    m_step9 = addPage<KivFormStep9>();
    m_wizard->connectStep(m_step9->backButton(), m_step9->finishButton());
    m_firmware = addPage<KivFormFirmwareUpdate>();
    // The internal-upgrade form is not added to m_pages or to the page manager; it is a child of
    // the frame that SlotLocalUpgrade runs modally.
    m_localUpgrade = new KivFormInternalUpgrade(m_controller, this);
    const QList<QPair<QString, KivAnimationWidget*>> menuPages{{ZORWindow::tr("Tail Gyro"), m_tailGyro}, {ZORWindow::tr("Engine"), m_engine},
                                                              {ZORWindow::tr("Tx Cali"), m_txCalibration}, {ZORWindow::tr("Mounting"), m_sensorMounting},
                                                              {ZORWindow::tr("Flybarless"), m_flybarless}, {ZORWindow::tr("Check"), m_check},
                                                              {ZORWindow::tr("AutoPilot"), m_autoPilot}, {ZORWindow::tr("SwashPlate"), m_swash},
                                                              {ZORWindow::tr("Center CFG"), m_centerSet}, {ZORWindow::tr("Gimbal"), m_gimbal}};
    // A caption that findButton does not find skips its page silently, so that page cannot be
    // reached from the menu.
    for (const auto& [caption, page] : menuPages)
        if (KivPushButton* button = m_menu->findButton(caption))
            m_pageManager->addPage(button, page);
    // A parentless button that is never shown; SlotUpgrade clicks it in code so the page manager
    // switches to the firmware page like any other page change.
    m_upgradeTrigger = std::make_unique<QPushButton>();
    m_pageManager->addPage(m_upgradeTrigger.get(), m_firmware);
    // The wizard's order: the introduction, then steps 1/8 to 8/8 (3/8 is the flybarless step,
    // 4/8 the swashplate step). Each item's hidden trigger shows its page.
    const std::initializer_list<KivAnimationWidget*> wizardOrder{
        m_step1, // introduction
        m_step2, // 1/8 SENSOR MOUNTING
        m_step3, // 2/8 CONTROL MODE
        m_step5, // 3/8 FLYBARLESS
        m_step4, // 4/8 SWASHPLATE
        m_step6, // 5/8 TAIL GYRO
        m_step7, // 6/8 ENGINE
        m_step8, // 7/8 TX MONITOR
        m_step9, // 8/8 SYSTEM CHECK
    };
    // Each wizard item is bound to the menu and to one step, the wizard keeps the items in this
    // order, and the item's trigger button is what makes the page manager show that step.
    for (KivAnimationWidget* step : wizardOrder) {
        m_wizardItems.push_back(std::make_unique<KivWizardItem>(m_menu.get()));
        m_wizardItems.back()->setPage(step);
        m_wizard->addItem(m_wizardItems.back().get());
        m_pageManager->addPage(m_wizardItems.back()->triggerButton(), step);
    }
    // setUp runs only after every page has been added; the pages then get the scene rect taken
    // from the view's real size.
    m_pageManager->setUp();
    m_pageScene->setSceneRect(QRectF(QPointF(0, 0), m_pageView->size()));
    for (const auto& page : m_pages)
        page->setGeometry(m_pageScene->sceneRect());

    m_sampleScene = new QGraphicsScene(0, 0, 300, 300, this);
    m_sampleView->setScene(m_sampleScene);
}

void KivAppFrame::buildContextHelp()
{
    // The painters are created with no parent and handed to the context helper, and all of them
    // write into the help text and the sample scene.
    m_contextHelp = std::make_unique<KivAppDoredazid>();
    m_contextHelp->setFileName(QStringLiteral(":/png/Resources/Doredazid.xml"));
    m_contextHelp->addPainter(new KivSwashPainter(nullptr, m_help, m_sampleScene));
    m_contextHelp->addPainter(new KivGeneralPainter(nullptr, m_help, m_sampleScene));
    m_contextHelp->addPainter(new KivMountingPainter(nullptr, m_help, m_sampleScene));
    for (KivAnimationWidget* page : std::initializer_list<KivAnimationWidget*>{
             m_swash, m_step2, m_step3, m_step4, m_step5, m_step6, m_step7, m_step8, m_sensorMounting, m_flybarless,
             m_engine, m_centerSet, m_tailGyro, m_txCalibration, m_check, m_autoPilot, m_gimbal})
        m_contextHelp->watch(page);
    // Pointer tracking is hooked onto the whole frame, so the help text follows the pointer across
    // any of the watched pages.
    m_contextHelp->followPointerOf(this);
    m_contextHelp->start();
}

void KivAppFrame::buildToolMenus()
{
    // Both menus are parented to their buttons and shown through SlotMenuPopup when the button is
    // clicked.
    auto* tools = new QMenu(m_tool);
    connect(tools->addAction(ZORWindow::tr("Firmware upgrade")), &QAction::triggered, this, &KivAppFrame::SlotUpgrade);
    connect(tools->addAction(ZORWindow::tr("Read Flight-Log")), &QAction::triggered, this, &KivAppFrame::SlotReadSDCard);
    // INTERNAL stays hidden; this entry is how the user reaches the upgrade from a file.
    QAction* local = tools->addAction(ZORWindow::tr("Firmware from file..."));
    local->setObjectName(QStringLiteral("ACTION_LOCAL_UPGRADE"));
    connect(local, &QAction::triggered, this, &KivAppFrame::SlotLocalUpgrade);
    m_tool->setMenu(tools);
    auto* about = new QMenu(m_about);
    connect(about->addAction(ZORWindow::tr("Info")), &QAction::triggered, this, &KivAppFrame::SlotVersion);
    connect(about->addAction(ZORWindow::tr("Error Code")), &QAction::triggered, this, &KivAppFrame::ShowErrorCode);
    m_about->setMenu(about);
}

void KivAppFrame::openRunLog()
{
    // The log name comes from the current time, so each program run normally writes its own file.
    m_runLog.setFileName(KivRunLog::fileName(QDateTime::currentDateTime()));
    // Appended to: two runs in the same second share the name, and the first run's lines stay.
    m_runLog.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

// Helper that applies one enabled state to every listed widget; the update methods call it with
// groups of widgets.
void KivAppFrame::setEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

void KivAppFrame::update(KivMVC::KivModel* model)
{
    // The frame ignores any model that is not a KivAppModel.
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;

    // Entering flight-log mode ends the session: the serial manager is put to sleep and this
    // update returns early, so the toolbar, status, upgrade and log steps below are skipped for
    // this update.
    if (m->flightLogEntered) {
        m->flightLogEntered = 0;
        m_controller->serialManager()->sleep();
        // The message is shown from the event loop rather than from inside the reply's apply.
        QTimer::singleShot(0, this, &KivAppFrame::endForFlightLog);
        return;
    }

    // The flag is cleared only when the window was hidden and has now been shown; if the window is
    // already visible, the flag stays set.
    if (m->mainWindowRequested && isHidden()) {
        show();
        showMountingPage();
        m->mainWindowRequested = 0;
    }

    // These three steps run on every update that gets this far and read the model's fields
    // directly through m_model.
    updateToolbar();
    updateStatusBar();
    updateNavigation();

    // m_upgradeEntered stops later updates from scheduling the upgrade again while upgradeRequired
    // stays set.
    if (m->upgradeRequired && !m_upgradeEntered) {
        m_upgradeEntered = true;
        // Not from inside the reply that asked for it: the page change starts from the event loop.
        QTimer::singleShot(0, this, [this] { SlotUpgrade(false); });
    }

    // Phase 4 empties the command queue and puts the link into the disconnected state.
    if (m->upgradePhase == 4) {
        m_controller->serialManager()->clearQueue();
        m_controller->serialManager()->changeState(KivDisconnectState::instance());
        // Done with: left at 4, every later update would disconnect the link again.
        m->upgradePhase = 0;
    }

    // Pending text is appended to the run log and then cleared together with its flag, so each
    // piece of text is written exactly once.
    if (m->logPending) {
        QTextStream out(&m_runLog);
        out << m->logText;
        out.flush();
        m->logText.clear();
        m->logPending = 0;
    }
}

void KivAppFrame::updateToolbar()
{
    const KivAppModel* m = m_model;
    // Three cases: during a check or an upgrade every toolbar and window button is disabled; when
    // there is no link only the transfer buttons are disabled and the others keep their current
    // state; when linked, the transfer buttons are enabled only while no transfer is running.
    if (m->checkRunning || m->upgradeMode) {
        setEnabled({m_save, m_open, m_writeAll, m_write, m_read, m_close, m_min}, false);
    } else if (!m->connected) {
        setEnabled({m_writeAll, m_write, m_read}, false);
    } else {
        setEnabled({m_write, m_writeAll, m_read}, !m->transferActive);
        setEnabled({m_close, m_min, m_save, m_open}, true);
    }
}

void KivAppFrame::updateStatusBar()
{
    const KivAppModel* m = m_model;
    showLamp(m_connectFlag, m->connected ? QStringLiteral(":/png/Resources/masterLED_green.png")
                                         : QStringLiteral(":/png/Resources/masterLED_red.png"));
    // While busy the lamp alternates between pictures on each update: a counter of 0 shows grey, 1
    // shows blue, 2 shows grey, and so on, so a busy period always begins on grey.
    if (!m->busy) {
        showLamp(m_busyFlag, QStringLiteral(":/png/Resources/masterLED_blue_gray.png"));
        s_blinkCounter = 0;
    } else {
        showLamp(m_busyFlag, s_blinkCounter % 2 ? QStringLiteral(":/png/Resources/masterLED_blue.png")
                                                : QStringLiteral(":/png/Resources/masterLED_blue_gray.png"));
        ++s_blinkCounter;
    }
    // The table is indexed by controlMode, so 0 gives MANU and 2 gives ATTI; a value of 4 or more
    // shows UNKnown instead of reading past the table.
    static const char* modes[] = {QT_TRANSLATE_NOOP("ZORWindow", "MANU"), QT_TRANSLATE_NOOP("ZORWindow", "AUTO"),
                                  QT_TRANSLATE_NOOP("ZORWindow", "ATTI"), QT_TRANSLATE_NOOP("ZORWindow", "F.S.")};
    m_controlMode->setText(m->controlMode < 4 ? ZORWindow::tr(modes[m->controlMode]) : ZORWindow::tr("UNKnown"));
    m_rateMode->setText(m->headHold ? ZORWindow::tr("H.H") : ZORWindow::tr("Rate"));
    m_gain->setText(QString::number(m->gyroGain) + QStringLiteral("%"));
    m_engineMode->setText(m->governorControl ? ZORWindow::tr("Gov.Control") : ZORWindow::tr("Tx Control"));
    m_fblStatus->setText(m->fblOn ? ZORWindow::tr("ON") : ZORWindow::tr("OFF"));
    QColor errorColour = Qt::white;
    // A non-zero error code shows its number in place of OK!, turns the ERR text red and sets the
    // model's resultCode to 1.
    if (m->errorCode != 0) {
        m_model->resultCode = 1;
        m_errorCode->setText(QString::number(m->errorCode));
        errorColour = Qt::red;
    } else {
        m_errorCode->setText(ZORWindow::tr("OK!"));
    }
    // A new palette re-resolves and repaints the button even when the colour is the same.
    if (m_errButton->palette().color(QPalette::ButtonText) != errorColour) {
        QPalette palette = m_errButton->palette();
        palette.setColor(QPalette::ButtonText, errorColour);
        m_errButton->setPalette(palette);
    }
}

void KivAppFrame::updateNavigation()
{
    const KivAppModel* m = m_model;
    // During a check or an upgrade every navigation control is disabled and nothing further is
    // checked.
    if (m->checkRunning || m->upgradeMode) {
        setEnabled({m_tool, m_about, m_internal, m_menuDown, m_menuUp, m_wizardButton, m_menuView}, false);
        return;
    }
    // Otherwise everything is first enabled; wizard mode then disables the menu, WIZARD and scroll
    // buttons, and outside the wizard those follow transferActive unless keepNavigation is set, in
    // which case they stay enabled.
    setEnabled({m_tool, m_about, m_internal, m_menuDown, m_menuUp, m_wizardButton, m_menuView}, true);
    if (m->wizardMode)
        setEnabled({m_menuView, m_wizardButton, m_menuDown, m_menuUp}, false);
    else if (!m->keepNavigation)
        setEnabled({m_menuView, m_wizardButton, m_menuDown, m_menuUp}, !m->transferActive);
}

void KivAppFrame::showMountingPage()
{
    // Clicking the Mounting menu button goes through the page manager like a user click; the two
    // selectPage calls follow, and they run even when no button with that caption is found.
    if (KivPushButton* mounting = m_menu->findButton(ZORWindow::tr("Mounting")))
        mounting->click();
    m_menu->selectPage(1);
    m_menu->selectPage(-1);
}

void KivAppFrame::SlotRead()
{
    // A read puts the link into the request state, asks the page manager for the current page's
    // data, and marks the controller busy.
    m_controller->serialManager()->changeState(KivRequestState::instance());
    m_pageManager->requestCurrent();
    m_controller->setBusy(true);
}

void KivAppFrame::handleWriteCurrentPage()
{
    KivSerialManager* manager = m_controller->serialManager();
    // The queue is emptied first so the progress total counts only the writes queued below.
    manager->clearQueue();
    // Every page is offered the write, and writeIfCurrent is left to decide whether its page is
    // the one showing.
    for (KivConfigPage* page : std::initializer_list<KivConfigPage*>{m_sensorMounting, m_flybarless, m_autoPilot, m_tailGyro,
                                                                     m_gimbal, m_centerSet, m_swash, m_step2, m_step4,
                                                                     m_step5, m_step6, m_engine, m_step7})
        page->writeIfCurrent();
    m_controller->setBusy(true);
    // The progress total is the queue length after all writes have been queued.
    m_controller->setProgressTotal(manager->queueLength());
}

void KivAppFrame::handleWriteAllPage()
{
    KivSerialManager* manager = m_controller->serialManager();
    manager->clearQueue();
    // Wizard mode stores the wizard-step pages and normal mode stores the matching standalone
    // pages; the pages in the next loop are stored in both modes, so the model is complete before
    // writeAll queues it.
    const QList<KivConfigPage*> storing = m_model->wizardMode
        ? QList<KivConfigPage*>{m_step2, m_step4, m_step5, m_step6, m_step7}
        : QList<KivConfigPage*>{m_sensorMounting, m_engine, m_flybarless, m_tailGyro, m_swash};
    for (KivConfigPage* page : storing)
        page->storeToModel(m_model);
    for (KivConfigPage* page : std::initializer_list<KivConfigPage*>{m_autoPilot, m_gimbal, m_centerSet})
        page->storeToModel(m_model);
    manager->writeAll(m_model);
    // After queuing the whole model, the link is switched to the request state and the progress
    // total is set to the full queue length.
    manager->changeState(KivRequestState::instance());
    m_controller->setBusy(true);
    m_controller->setProgressTotal(manager->queueLength());
}

void KivAppFrame::SlotUpgrade(bool)
{
    // Everything that could leave the firmware page is disabled before upgrade mode is set;
    // updateToolbar and updateNavigation then keep these disabled while upgradeMode holds.
    setEnabled({m_menuView, m_menuDown, m_menuUp, m_tool, m_about, m_internal, m_save, m_open, m_wizardButton, m_write, m_read,
                m_writeAll, m_close, m_min},
               false);
    m_controller->setUpgradeMode(true);
    // The hidden trigger registered with the firmware page in buildPages makes the page manager
    // show that page.
    m_upgradeTrigger->click();
}

void KivAppFrame::ExitUpgrade()
{
    // Called by the firmware page's cancel button, after the controller has been sent back to the
    // mounting page.
    m_controller->setUpgradeMode(false);
    m_model->updateView(2);
}

void KivAppFrame::SlotLocalUpgrade()
{
    // The dialog is run modally only when it is not already open; the serial manager is started
    // afterwards in either case.
    if (!m_localUpgrade->isVisible())
        m_localUpgrade->exec();
    m_controller->serialManager()->run();
}

// Shows the message in a modal box with an empty title.
void KivAppFrame::handleMessage(const QString& message)
{
    QMessageBox::information(this, QString(), message);
}

void KivAppFrame::SlotMenuPopup(bool)
{
    // Opens the menu of whichever tool button sent the click; a direct call, with no sender, does
    // nothing.
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        button->showMenu();
}

void KivAppFrame::SlotVersion()
{
    KivSerialManager* manager = m_controller->serialManager();
    // The IMU information request is queued before the dialog opens, so its reply can reach the
    // dialog through view 13.
    manager->enqueue(manager->factory()->createHeader(KivCmd::CMDID_IMUINFO_REQUEST));
    KivFormVersionInfo dialog(m_controller, this);
    // The dialog lives on the stack, so it is attached only for the duration of exec() and
    // detached before it is destroyed, leaving the model with no pointer to it.
    m_model->attach(13, &dialog);
    m_model->updateView(13);
    dialog.exec();
    m_model->detach(13);
}

void KivAppFrame::SlotReadSDCard(bool)
{
    KivSerialManager* manager = m_controller->serialManager();
    manager->changeState(KivRequestState::instance());
    // The queue is emptied so the flight-log mode command is the only one sent, and the progress
    // total becomes that one command.
    manager->clearQueue();
    manager->enqueue(manager->factory()->createHeader(KivCmd::CMDID_FLIGHT_LOG_MODE));
    m_controller->setBusy(true);
    m_controller->setProgressTotal(manager->queueLength());
}

// Export and import are handled by the settings commands object created in the constructor.
void KivAppFrame::SlotSAVE()
{
    m_settings->SlotSAVE();
}

void KivAppFrame::SlotLOAD()
{
    m_settings->SlotLOAD();
}

void KivAppFrame::endForFlightLog()
{
    // Reached through the zero-delay timer set in update(); after the message the views are
    // detached, the help is stopped and the window is closed.
    QMessageBox::information(this, QString(),
                             ZORWindow::tr("Zor Doredazid will be closed.\nFlight-Log can be found in My Computer\nwhich shown as a Mobile Drive.\n\n"
                                "You have to power cycle the Zor One\nto exit flight-log reading mode."));
    SlotAppClose();
    close();
}

// The wizard starts on its introduction with the parameters read afresh; until it finishes, the
// menu, WIZARD and the scroll buttons stay disabled, so FINISH is the only way out.
void KivAppFrame::SlotWizard()
{
    // The wizard is started and wizard mode set before the full read, and updateNavigation runs at
    // once so the menu and WIZARD are disabled without waiting for the next model update.
    m_wizard->start();
    m_controller->setWizardMode(true);
    m_controller->serialManager()->readAll();
    updateNavigation();
}

void KivAppFrame::SlotWizardExit()
{
    // Clears wizard mode on the model and re-enables every control that SlotUpgrade or wizard mode
    // may have disabled; the transfer buttons are left to updateToolbar.
    m_model->wizardMode = 0;
    setEnabled({m_menuView, m_wizardButton, m_menuDown, m_menuUp, m_tool, m_about, m_internal, m_save, m_open, m_close, m_min}, true);
}

void KivAppFrame::SlotAppClose()
{
    // Detaches every view from the model and stops the context help, so neither calls into the
    // frame once it is closing.
    m_model->detachAll();
    m_contextHelp->stop();
}

void KivAppFrame::ShowErrorCode()
{
    // The error-code dialog is modal and lives only for the duration of this call.
    KivFormErrorCode dialog(this);
    dialog.exec();
}

void KivAppFrame::mousePressEvent(QMouseEvent* event)
{
    // Only presses inside the title area start a drag; the anchor is the pointer's offset from the
    // window's top-left corner.
    if (QRect(0, 0, m_titleArea->width(), m_titleArea->height()).contains(event->position().toPoint())) {
        m_dragAnchor = event->globalPosition().toPoint() - frameGeometry().topLeft();
        m_dragging = true;
    }
    QFrame::mousePressEvent(event);
}

void KivAppFrame::mouseMoveEvent(QMouseEvent* event)
{
    // While the left button is held after a title-bar press, the window follows the pointer,
    // keeping the same offset from its corner.
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        move(event->globalPosition().toPoint() - m_dragAnchor);
        event->accept();
        return;
    }
    QFrame::mouseMoveEvent(event);
}

void KivAppFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release ends the drag, whichever button was pressed.
    m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void KivAppFrame::keyPressEvent(QKeyEvent* event)
{
    // Escape and Backspace are swallowed here and never passed on; every other key goes to the
    // QWidget handler.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace)
        return;
    QWidget::keyPressEvent(event);
}

void KivAppFrame::keyReleaseEvent(QKeyEvent* event)
{
    // Releases of the same two keys are swallowed too, so neither event of the pair passes on.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace)
        return;
    QWidget::keyReleaseEvent(event);
}

void KivAppFrame::paintEvent(QPaintEvent* event)
{
    // The page scene and each page are resized to the page view's current size, but only where the
    // rect differs, because setting a geometry makes the page redo its layout.
    const QRectF pageRect(QPointF(0, 0), m_pageView->size());
    if (m_pageScene->sceneRect() != pageRect)
        m_pageScene->setSceneRect(pageRect);
    for (KivAnimationWidget* page : m_pageManager->pages())
        if (page->geometry() != pageRect)
            page->setGeometry(pageRect);
    // The sample scene is kept 15 px shorter than its view; for the 221×166 view this gives a rect
    // of 0, 0, 221, 151.
    m_sampleScene->setSceneRect(QRectF(0, 0, m_sampleView->width(), m_sampleView->height() - 15));
    QFrame::paintEvent(event);
}
