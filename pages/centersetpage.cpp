/*
 * Builds and drives the transmitter centre and enhanced fail-safe page: five read-only live stick
 * fields, five centre spin boxes, a copy button, a confirmation box and two method radio buttons.
 * update routes each model change either to showSticks, which fills the live row and clears
 * stickFlagA, or to showSection, which copies the centre-set section into the widgets and
 * remembers it in m_shown. fillSection, storeToModel and queueWrites carry the widgets back into a
 * section for WRITE. The copy button skips the application model and queues a centre-set write of
 * its own, built from the live positions with write mode 0. Becoming fully shown empties the
 * link's queue and switches it into the centre-set state that polls the sticks.
 */
#include "pages/centersetpage.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "sections/convert.h"
#include "shell/pushbutton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>


namespace {

QString notAvailable()
{
    // Translated in the page's context, so the text differs by language;
    // CopyCurrentPosition2Confirmed relies on toInt giving 0 for any of its translations.
    return KivFormCenterSet::tr("N/A");
}

std::array<qint16, 5> centresOf(const KivSectionCenterSet& s)
{
    // Throttle, aileron, elevator, rudder, pitch: the same order as the sticks and centres arrays,
    // so an index means the same stick in showSection and markChanged.
    return {s.centreThrottle(), s.centreAileron(), s.centreElevator(), s.centreRudder(), s.centrePitch()};
}

bool sameValues(const KivSectionCenterSet& a, const KivSectionCenterSet& b)
{
    // Compares every field showSection keeps in m_shown except the write mode, including the four
    // centre words the page never shows, so update can tell whether a reply brings anything new.
    return a.confirmed() == b.confirmed() && a.failSafeMethod() == b.failSafeMethod() && centresOf(a) == centresOf(b)
        && a.centerWord1() == b.centerWord1() && a.centerWord2() == b.centerWord2()
        && a.centerWord3() == b.centerWord3() && a.centerWord4() == b.centerWord4();
}

QLineEdit* caption(const QString& name, const QString& text, QWidget* parent)
{
    // A caption built as a read-only, frameless, unfocusable line edit with a transparent
    // background, so it looks like a label.
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setStyleSheet(QStringLiteral("background: transparent; color: rgb(43, 52, 64); font-size: 11px;"));
    QFont font = edit->font();
    // The 11 px size is set on a copy of the font only to measure the text, so the width below
    // matches what the stylesheet draws.
    font.setPixelSize(11);
    edit->setMinimumWidth(QFontMetrics(font).horizontalAdvance(text) + 8); // the whole caption, never scrolled
    // Shows the text from its first character when the width still falls short.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

KivFormCenterSet::KivFormCenterSet(KivCommunicationController* controller)
    : KivConfigPage(controller, Kind::Main, QStringLiteral("CenterSetPage"), tr("ENHANCED FAILED-SAFE"), QString())
{
    buildForm();
    // Centres come from the sticks, not from stored defaults: DEFAULT has nothing to do here.
    defaultButton()->setEnabled(false);
    defaultButton()->setToolTip(QString());
    embed();
}

void KivFormCenterSet::buildForm()
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("CenterSet"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* hint = new QLabel(tr("You have to do Tx Calibration before setting here!"), form);
    hint->setObjectName(QStringLiteral("label_3"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: rgb(200, 90, 0); font-size: 11px; font-weight: bold;"));
    layout->addWidget(hint);

    auto* group = new QGroupBox(tr("TX Center Position"), form);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Throttle, aileron, elevator, rudder, pitch, each under its stick's symbol.
    const QStringList symbolNames{"label_7", "label_9", "label_16", "label_13", "label_17"};
    const QStringList symbols{"T", "A", "E", "R", "P"};
    const QStringList stickTips{tr("Throttle"), tr("Aileron"), tr("Elevator"), tr("Rudder"), tr("Pitch")};
    const QStringList liveNames{"SB_STICK_THRO", "SB_STICK_AILE", "SB_STICK_ELEV", "SB_STICK_RUDD", "SB_STICK_PITCH"};
    const QStringList centreNames{"SB_EDIT_THRO", "SB_EDIT_AILE", "SB_EDIT_ELEV", "SB_EDIT_RUDD", "SB_EDIT_PITCH"};
    grid->addWidget(caption(QStringLiteral("lineEdit"), tr("current position"), group), 1, 0);
    grid->addWidget(caption(QStringLiteral("lineEdit_2"), tr("Confirmed"), group), 3, 0);
    // Column i+1 stacks the stick badge (row 0), the live field (row 1) and the centre spin box
    // (row 3); row 2 is kept for the copy row and column 0 for the captions.
    for (int i = 0; i < 5; ++i) {
        auto* symbol = new QLabel(group);
        symbol->setObjectName(symbolNames[i]);
        // The stick badges carry their letter in the first 22 pixels and a drawing of the stick's
        // motion after it; the page's narrow columns show the letter.
        const QPixmap badge(QStringLiteral(":/png/Resources/%1.png").arg(symbols[i]));
        // qMin keeps the crop inside a badge narrower than 22 pixels.
        symbol->setPixmap(badge.copy(0, 0, qMin(badge.width(), 22), badge.height()));
        symbol->setToolTip(stickTips[i]);
        grid->addWidget(symbol, 0, i + 1, Qt::AlignCenter);

        // Shows N/A until showSticks receives the first usable poll.
        auto* live = new QLineEdit(notAvailable(), group);
        live->setObjectName(liveNames[i]);
        live->setReadOnly(true);
        live->setFocusPolicy(Qt::NoFocus);
        live->setAlignment(Qt::AlignCenter);
        live->setMinimumWidth(40);
        live->setToolTip(stickTips[i]);
        live->setStyleSheet(QStringLiteral("background-color: rgb(226, 230, 235);"));
        // Stored by index so showSticks and CopyCurrentPosition2Confirmed walk the live and centre
        // fields in step.
        sticks[size_t(i)] = live;
        grid->addWidget(live, 1, i + 1);

        auto* centre = new QSpinBox(group);
        centre->setObjectName(centreNames[i]);
        // The same ±stickLimit (±1000) that showSticks treats as usable, so any copied position
        // fits the spin box.
        centre->setRange(-stickLimit, stickLimit);
        centre->setAlignment(Qt::AlignCenter);
        centre->setButtonSymbols(QAbstractSpinBox::NoButtons);
        centre->setMinimumWidth(40);
        centre->setToolTip(stickTips[i]);
        centres[size_t(i)] = centre;
        grid->addWidget(centre, 3, i + 1);
    }

    // Between the live row and the centre row: the copy button, or the warning that the
    // positions cannot be used.
    const QString base = QStringLiteral(":/png/Resources/copy");
    copy = new KivPushButton(group);
    copy->setObjectName(QStringLiteral("KIVPB_COPY"));
    const QPixmap normal(base + QStringLiteral(".png"));
    copy->setPictures(normal, QPixmap(base + QStringLiteral("_focus.png")), QPixmap(base + QStringLiteral("_Press.png")), normal,
                      QPixmap(base + QStringLiteral("_disabled.png")));
    // The button takes the size of its normal picture.
    copy->setFixedSize(normal.size());
    copy->setCursor(Qt::PointingHandCursor);
    copy->setToolTip(tr("Copy the current stick positions into the confirmed centres and write them"));
    warnCopy = new QLabel(group);
    warnCopy->setObjectName(QStringLiteral("WarnCopy"));
    warnCopy->setPixmap(QPixmap(QStringLiteral(":/png/Resources/Engine/false.png")));
    warnCopy->setToolTip(tr("The controller cannot use the current stick positions"));
    // Hidden at start; showSticks swaps it with the copy button while stickFlagB is set.
    warnCopy->hide();
    auto* copyRow = new QHBoxLayout;
    copyRow->setContentsMargins(0, 0, 0, 0);
    copyRow->addStretch();
    copyRow->addWidget(copy);
    copyRow->addWidget(warnCopy);
    copyRow->addStretch();
    // Spans the five stick columns of row 2, between the live row and the confirmed row.
    grid->addLayout(copyRow, 2, 1, 1, 5);
    layout->addWidget(group);

    confirmed = new QCheckBox(tr("I have confirmed the TX center position"), form);
    confirmed->setObjectName(QStringLiteral("CB_Confirmed"));
    layout->addWidget(confirmed);

    auto* warning = new QLabel(tr("Please set this carefully, otherwise enhanced failed-safe function would not working as we "
                                  "designed. You will not be able to use Go-Home feature if the Tx center position setting "
                                  "has not been confirmed."),
                               form);
    warning->setObjectName(QStringLiteral("label"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 10px;"));
    layout->addWidget(warning);

    auto* methods = new QGroupBox(tr("Enhanced Failed-Safe Methods"), form);
    methods->setObjectName(QStringLiteral("groupBox_2"));
    auto* ml = new QHBoxLayout(methods);
    ml->setContentsMargins(6, 2, 6, 4);
    hover = new QRadioButton(tr("Hovering"), methods);
    hover->setObjectName(QStringLiteral("RB_HOVER"));
    goHome = new QRadioButton(tr("Go-Home (Return to Home)"), methods);
    goHome->setObjectName(QStringLiteral("RB_GOHOME"));
    // Go-Home starts disabled; only a click on the confirmation or a section with confirmed 1
    // enables it.
    goHome->setEnabled(false);
    ml->addWidget(hover);
    ml->addWidget(goHome);
    ml->addStretch();
    layout->addWidget(methods);
    layout->addStretch();

    // Go-Home follows the confirmation before the page compares itself with the model.
    // A box shown partly checked (a code that is neither) goes back to two states once clicked.
    connect(confirmed, &QCheckBox::clicked, confirmed, [this] { confirmed->setTristate(false); });
    // clicked carries the new checked state, so unchecking the confirmation disables Go-Home as
    // well.
    connect(confirmed, &QCheckBox::clicked, goHome, &QWidget::setEnabled);
    connect(copy, &QPushButton::clicked, this, &KivFormCenterSet::CopyCurrentPosition2Confirmed);
    // Unchecking also moves the method back to Hovering (see MakesureConfirmed) before the widgets
    // are marked.
    connect(confirmed, &QCheckBox::clicked, this, &KivFormCenterSet::MakesureConfirmed);
}

void KivFormCenterSet::update(KivMVC::KivModel* model)
{
    // Models of any other type are ignored.
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // showSticks clears stickFlagA once a usable poll is shown, so the next update without a poll
    // goes straight to showSection.
    if (m->stickFlagA) {
        showSticks(*m);
        // Positions the controller cannot use leave the flag set, so every update shows them
        // as such; a centre reply arriving meanwhile must still reach the page.
        if (!m->stickFlagB || (m_shownValid && sameValues(m_shown, m->centerSet)))
            return;
    }
    // Reached without a pending poll, or with unusable sticks and a section that differs from
    // m_shown (or after READ); it overwrites whatever the user had edited.
    showSection(m->centerSet);
}

void KivFormCenterSet::showSticks(KivAppModel& m)
{
    // Unusable positions: every live field shows N/A, the warning replaces the copy button, and
    // stickFlagA stays set.
    if (m.stickFlagB) {
        copy->hide();
        warnCopy->show();
        for (QLineEdit* s : sticks)
            s->setText(notAvailable());
        return;
    }
    warnCopy->hide();
    copy->show();
    const KivSectionCurrentStickPosition& p = m.currentStickPosition;
    const std::array<qint16, 5> values{p.stick1(), p.stick2(), p.stick3(), p.stick4(), p.stick5()};
    bool usable = true;
    // Each value is checked against ±stickLimit; e.g. 1200 shows N/A and disables copy, while
    // -1000 and 1000 are shown as numbers.
    for (size_t i = 0; i < sticks.size(); ++i) {
        const bool inRange = values[i] >= -stickLimit && values[i] <= stickLimit;
        sticks[i]->setText(inRange ? QString::number(values[i]) : notAvailable());
        usable = usable && inRange;
    }
    // Copy is enabled only when all five positions are in range.
    copy->setEnabled(usable);
    // Marks this poll as handled, so later updates can reach showSection again.
    m.stickFlagA = 0;
}

void KivFormCenterSet::showSection(const KivSectionCenterSet& s)
{
    // Remembered so update can skip unusable-stick polls whose section brings nothing new.
    m_shown = s;
    m_shownValid = true;
    // Confirmed 0 first moves the method to Hovering; the failSafeMethod branch below may still
    // change that.
    if (s.confirmed() == 0) {
        confirmed->setChecked(false);
        goHome->setEnabled(false);
        hover->setChecked(true);
    } else if (s.confirmed() == 1) {
        // setChecked does not emit clicked, so neither the tristate reset nor the slots connected
        // in buildForm run; Go-Home is enabled here directly.
        confirmed->setChecked(true);
        goHome->setEnabled(true);
    } else {
        // Neither confirmed nor not (255 is what a partly checked box writes; other codes mean
        // nothing here): the box shows neither, and go-home needs a confirmation.
        confirmed->setCheckState(Qt::PartiallyChecked);
        goHome->setEnabled(false);
    }
    if (s.failSafeMethod() == 0) {
        hover->setChecked(true);
    } else if (s.failSafeMethod() == 1) {
        goHome->setChecked(true);
    } else { // no button for another method: none checked
        // Auto-exclusive radio buttons cannot all be unchecked, so exclusivity is lifted for the
        // two unchecks and then restored.
        hover->setAutoExclusive(false);
        goHome->setAutoExclusive(false);
        hover->setChecked(false);
        goHome->setChecked(false);
        hover->setAutoExclusive(true);
        goHome->setAutoExclusive(true);
    }
    // The spin boxes clamp to ±stickLimit, so a stored centre outside it shows at the nearest
    // limit and markChanged then marks it.
    const auto values = centresOf(s);
    for (size_t i = 0; i < centres.size(); ++i)
        centres[i]->setValue(values[i]);
}

quint8 KivFormCenterSet::confirmedValue() const
{
    // Turns the box's three states into section codes: unchecked 0, checked 1, partly checked 255.
    switch (confirmed->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return 255;
    }
}

quint8 KivFormCenterSet::methodValue() const
{
    // 255 when neither button is checked, as after showSection received a method other than 0 or
    // 1.
    return hover->isChecked() ? 0 : (goHome->isChecked() ? 1 : 255);
}

void KivFormCenterSet::fillSection(KivSectionCenterSet& s) const
{
    s.setConfirmed(confirmedValue());
    // With no method checked, the section keeps its previous method, so an unknown code the
    // controller sent is written back as it came.
    if (methodValue() != 255)
        s.setFailSafeMethod(methodValue());
    // Write mode 1 for WRITE; CopyCurrentPosition2Confirmed sets 0 afterwards.
    s.setWriteMode(1);
    // The spin box range keeps each value within ±1000, so the qint16 casts cannot overflow.
    s.setCentreThrottle(qint16(centres[0]->value()));
    s.setCentreAileron(qint16(centres[1]->value()));
    s.setCentreElevator(qint16(centres[2]->value()));
    s.setCentreRudder(qint16(centres[3]->value()));
    s.setCentrePitch(qint16(centres[4]->value()));
}

void KivFormCenterSet::storeToModel(KivAppModel* model) const
{
    // A null model is ignored.
    if (model)
        fillSection(model->centerSet);
}

void KivFormCenterSet::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionCenterSet& s = m->centerSet;
    // Each markWidget call gets whether the widget matches the model's value.
    markWidget(confirmedValue() == s.confirmed(), confirmed);
    const quint8 method = methodValue();
    // When the method differs, only the checked button is marked as differing: Hovering checked
    // against model Go-Home marks Hovering alone, and no button checked (255) against any method
    // marks neither.
    if (method != s.failSafeMethod()) {
        QRadioButton* checked = method == 0 ? hover : (method == 1 ? goHome : nullptr);
        markWidget(checked != hover, hover);
        markWidget(checked != goHome, goHome);
    } else {
        markWidget(true, hover);
        markWidget(true, goHome);
    }
    const auto values = centresOf(s);
    for (size_t i = 0; i < centres.size(); ++i)
        markWidget(centres[i]->value() == values[i], centres[i]);
}

void KivFormCenterSet::CopyCurrentPosition2Confirmed()
{
    // Copies the texts, not the model's positions, so the centres get exactly what the live row
    // shows.
    for (size_t i = 0; i < sticks.size(); ++i)
        centres[i]->setValue(sticks[i]->text().toInt()); // "N/A" (in any language) gives 0
    KivSerialManager* m = manager();
    KivAppModel* model = appModel();
    // Without a serial manager or a model only the widgets change.
    if (!m || !model)
        return;
    // The words the page does not show travel as the controller last sent them; the
    // application model keeps its values until WRITE.
    KivSectionCenterSet section;
    section = model->centerSet;
    fillSection(section);
    // Write mode 0 for this direct copy and write; the application model is not changed, so
    // markChanged still shows the new centres as differing until WRITE.
    section.setWriteMode(0);
    m->enqueue(m->factory()->createCenterSet(section));
}

void KivFormCenterSet::MakesureConfirmed(bool bSure)
{
    // Unchecking the confirmation moves the method to Hovering, since Go-Home was just disabled;
    // all widgets are then marked against the model.
    if (!bSure)
        hover->setChecked(true);
    markAgainstModel();
}

// Replaces the base re-request with nothing; the constructor disables DEFAULT on this page.
void KivFormCenterSet::handleDefault()
{
}

void KivFormCenterSet::requestSections(KivSerialManager* manager)
{
    m_shownValid = false; // READ shows the reply whatever the sticks do
    // The base class then queues the centre-set request from readRequests.
    KivConfigPage::requestSections(manager);
}

QList<quint16> KivFormCenterSet::readRequests() const
{
    return {KivCmd::CMDID_CENTERSET_REQUEST};
}

void KivFormCenterSet::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    // Sends the section storeToModel just filled, so its write mode is 1 and its unshown centre
    // words are the model's.
    manager->enqueue(manager->factory()->createCenterSet(model->centerSet));
}

// Fully shown: the live stick positions are polled while the page is up.
QVariant KivFormCenterSet::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Read before onItemChange runs; only the change that makes the page fully shown switches the
    // link state.
    const bool shown = becomesCurrent(change, value);
    onItemChange(change, value);
    if (shown && manager()) {
        // Pending queued messages are dropped before the centre-set state starts polling the
        // sticks.
        manager()->clearQueue();
        manager()->changeState(KivCenterSetState::instance());
    }
    return QGraphicsWidget::itemChange(change, value);
}
