/*
 * Declares the main window, which is both a Qt frame and a model view. It is built from the model
 * and the communication controller, and it hands out non-owning pointers to its pages, wizard,
 * menu and helpers so that other code can reach them. The pages live in m_pages, and the typed
 * page pointers stay nullptr until the pages have been created. The private build methods set up
 * the form, menu, pages, tool menus and context help, and the update helpers refresh the toolbar,
 * status bar and navigation. The three mouse handlers share m_dragAnchor and m_dragging across one
 * press, its moves and its release.
 */
#pragma once

#include "model/mvc.h"

#include <QFile>
#include <QFrame>
#include <QPoint>

#include <memory>
#include <vector>

// Forward declarations are enough because this header uses these types only through pointers and
// unique_ptr.
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;
class KivAnimationWidget;
class KivAppDoredazid;
class KivAppModel;
class KivChangedMonitor;
class KivCommunicationController;
class KivConfigPage;
class KivFormAutoPilot;
class KivFormCenterSet;
class KivFormCheck;
class KivFormEngine;
class KivFormFlybarless;
class KivFormFirmwareUpdate;
class KivFormGimbal;
class KivFormInternalUpgrade;
class KivFormHeadLock;
class KivFormSensorMounting;
class KivFormStep1;
class KivFormStep2;
class KivFormStep3;
class KivFormStep4;
class KivFormStep5;
class KivFormStep6;
class KivFormStep7;
class KivFormStep8;
class KivFormStep9;
class KivFormTxCalibration;
class KivFormSwash;
class KivPageManager;
class KivPushButton;
class KivSettingsCommands;
class KivTabMenu;
class KivToolButton;
class KivWizard;
class KivWizardItem;

// The main window: title bar, toolbar, the navigation menu and the page area, help on the right,
// the live status bar. As view 2 of the model it refreshes the status bar and the enabled state
// of its buttons, and it turns the toolbar's commands into work for the serial manager.
class KivAppFrame : public QFrame, public KivMVC::KivView
{
    Q_OBJECT

public:
    KivAppFrame(KivAppModel* model, KivCommunicationController* controller);
    // Declared here and defined out of line, so that the unique_ptr members of forward-declared
    // types are destroyed where those types are complete; an inline destructor would not compile
    // while they are incomplete.
    ~KivAppFrame() override;

    // The model calls this as one of its views; the frame reads the model's state from the pointer
    // it is given.
    void update(KivMVC::KivModel* model) override;
    // Mark notifications are ignored, so the frame changes only when update is called.
    void markChanged(KivMVC::KivModel*) override {}

    // Non-owning: the menu belongs to m_menu and lives exactly as long as the frame.
    KivTabMenu* menu() const { return m_menu.get(); }
    KivPageManager* pageManager() const { return m_pageManager; }
    // Each page getter returns the stored typed pointer, which is nullptr until that page has been
    // created and dangles once the frame is destroyed.
    KivFormSensorMounting* sensorMountingPage() const { return m_sensorMounting; }
    KivFormSwash* swashPage() const { return m_swash; }
    KivFormFlybarless* flybarlessPage() const { return m_flybarless; }
    KivFormHeadLock* tailGyroPage() const { return m_tailGyro; }
    KivFormEngine* enginePage() const { return m_engine; }
    KivFormTxCalibration* txCalibrationPage() const { return m_txCalibration; }
    KivFormAutoPilot* autoPilotPage() const { return m_autoPilot; }
    KivFormCenterSet* centerSetPage() const { return m_centerSet; }
    KivFormGimbal* gimbalPage() const { return m_gimbal; }
    KivFormCheck* checkPage() const { return m_check; }
    KivWizard* wizard() const { return m_wizard.get(); }
    // The wizard's pages: the introduction and the numbered steps.
    KivFormStep1* step1() const { return m_step1; }
    KivFormStep2* step2() const { return m_step2; }
    KivFormStep3* step3() const { return m_step3; }
    KivFormStep4* step4() const { return m_step4; }
    KivFormStep5* step5() const { return m_step5; }
    KivFormStep6* step6() const { return m_step6; }
    KivFormStep7* step7() const { return m_step7; }
    KivFormStep8* step8() const { return m_step8; }
    KivFormStep9* step9() const { return m_step9; }
    // QFile::fileName gives an empty string until a name has been set on m_runLog.
    QString runLogPath() const { return m_runLog.fileName(); }
    KivAppDoredazid* contextHelp() const { return m_contextHelp.get(); }
    KivSettingsCommands* settingsCommands() const { return m_settings; }
    KivFormFirmwareUpdate* firmwarePage() const { return m_firmware; }
    KivFormInternalUpgrade* localUpgradeDialog() const { return m_localUpgrade; }

private slots:
    void SlotRead();
    void handleWriteCurrentPage();
    void handleWriteAllPage();
    // The bool is the checked state delivered with the button's signal.
    void SlotUpgrade(bool checked);
    void SlotLocalUpgrade();
    void handleMessage(const QString& message);
    void ExitUpgrade();
    void SlotMenuPopup(bool checked);
    void SlotVersion();
    void SlotReadSDCard(bool checked);
    void SlotWizard();
    void SlotSAVE();
    void SlotLOAD();
    void SlotWizardExit();
    void SlotAppClose();
    void ShowErrorCode();
    void showMountingPage();
    void endForFlightLog();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void buildMenu();
    void buildPages();
    void buildToolMenus();
    void buildContextHelp();
    void openRunLog();
    void updateToolbar();
    void updateStatusBar();
    void updateNavigation();
    // Declaring this overload hides QWidget::setEnabled(bool) for unqualified calls inside the
    // class, so the frame's own enabled state has to be set through QWidget::setEnabled
    // explicitly.
    void setEnabled(std::initializer_list<QWidget*> widgets, bool enabled);
    // The arguments are taken by value, so each one is copied at the call, and the returned
    // pointer does not own the page.
    template <typename Page, typename... Args> Page* addPage(Args... args);

    // Not owned: the program destroys the frame before the controller and the model these two
    // point to.
    KivAppModel* m_model;
    KivCommunicationController* m_controller;
    // The pages, owned; the typed pointers below point into this list.
    std::vector<std::unique_ptr<KivAnimationWidget>> m_pages;
    // Each typed page pointer is nullptr until its page exists, so any code that can run earlier
    // has to check it.
    KivFormHeadLock* m_tailGyro = nullptr;
    KivFormEngine* m_engine = nullptr;
    KivFormSwash* m_swash = nullptr;
    KivFormSensorMounting* m_sensorMounting = nullptr;
    KivFormFlybarless* m_flybarless = nullptr;
    KivFormTxCalibration* m_txCalibration = nullptr;
    KivFormAutoPilot* m_autoPilot = nullptr;
    KivFormCenterSet* m_centerSet = nullptr;
    KivFormGimbal* m_gimbal = nullptr;
    KivFormCheck* m_check = nullptr;
    KivFormStep1* m_step1 = nullptr;
    KivFormStep2* m_step2 = nullptr;
    KivFormStep3* m_step3 = nullptr;
    KivFormStep4* m_step4 = nullptr;
    KivFormStep5* m_step5 = nullptr;
    KivFormStep6* m_step6 = nullptr;
    KivFormStep7* m_step7 = nullptr;
    KivFormStep8* m_step8 = nullptr;
    KivFormStep9* m_step9 = nullptr;
    // Owned by the frame, which is why the wizard() getter returns only a non-owning pointer.
    std::unique_ptr<KivWizard> m_wizard;
    std::vector<std::unique_ptr<KivWizardItem>> m_wizardItems; // one per wizard page, in wizard order
    std::unique_ptr<QPushButton> m_upgradeTrigger; // never shown: shows the firmware page
    KivFormFirmwareUpdate* m_firmware = nullptr;
    KivFormInternalUpgrade* m_localUpgrade = nullptr; // a child window
    bool m_upgradeEntered = false; // the automatic firmware upgrade runs once per run
    // The point captured when a drag starts, which the move handler works from while m_dragging is
    // true.
    QPoint m_dragAnchor;
    bool m_dragging = false;
    // Owned by the frame; contextHelp() returns a non-owning pointer to it.
    std::unique_ptr<KivAppDoredazid> m_contextHelp;
    // Held by value; openRunLog prepares it, and runLogPath reports its name.
    QFile m_runLog;
    KivPageManager* m_pageManager = nullptr;
    // Owned by the frame, unlike m_pageManager just above, which is a raw pointer.
    std::unique_ptr<KivTabMenu> m_menu;
    KivChangedMonitor* m_changedMonitor = nullptr;
    KivSettingsCommands* m_settings = nullptr;
    // Graphics scenes for the frame's views, nullptr until they are created.
    QGraphicsScene* m_pageScene = nullptr;
    QGraphicsScene* m_menuScene = nullptr;
    QGraphicsScene* m_sampleScene = nullptr;

    // the form
    QWidget* m_titleArea = nullptr;
    KivToolButton* m_tool = nullptr;
    KivToolButton* m_internal = nullptr;
    KivToolButton* m_about = nullptr;
    KivPushButton* m_close = nullptr;
    KivPushButton* m_min = nullptr;
    KivPushButton* m_save = nullptr;
    KivPushButton* m_open = nullptr;
    KivPushButton* m_wizardButton = nullptr;
    KivPushButton* m_write = nullptr;
    KivPushButton* m_read = nullptr;
    KivPushButton* m_writeAll = nullptr;
    QGraphicsView* m_pageView = nullptr;
    QGraphicsView* m_sampleView = nullptr;
    QGraphicsView* m_menuView = nullptr;
    QTextEdit* m_help = nullptr;
    KivPushButton* m_menuUp = nullptr;
    KivPushButton* m_menuDown = nullptr;
    // Status bar labels, nullptr until the form exists, so updateStatusBar must not run before
    // buildForm.
    QLabel* m_connectFlag = nullptr;
    QLabel* m_busyFlag = nullptr;
    QLabel* m_controlMode = nullptr;
    QLabel* m_rateMode = nullptr;
    QLabel* m_gain = nullptr;
    QLabel* m_engineMode = nullptr;
    QLabel* m_fblStatus = nullptr;
    QPushButton* m_errButton = nullptr;
    QLabel* m_errorCode = nullptr;
};
