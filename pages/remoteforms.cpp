/*
 * Builds the two receiver-channel display forms and feeds them live channel values. Both forms
 * make their sliders through one shared helper that spans -1000 to 1000, so a caller only hands
 * over a list of channel entries and each form picks out the channels it owns. KivRemoteIForm maps
 * six channel numbers to horizontal sliders. KivRemoteIIForm takes channel 4 alone, moves a
 * vertical slider and lights the one mode label whose window holds the value. Neither form keeps
 * state beyond its widgets, so the last value shown stays on screen.
 */
#include "pages/remoteforms.h"

#include "shell/slider.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Half the span of every channel slider: the sliders run from -1000 to 1000 with 0 in the middle,
// and each show() clamps incoming values into that range.
constexpr int channelSpan = 1000;

// The sliders only display: drawn crisp although disabled, the part from the centre line
// outwards easy to read at a glance.
const QString horizontalSheet = QStringLiteral(
    "QSlider { min-height: 20px; }"
    "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: rgb(196, 202, 210); }"
    "QSlider::sub-page:horizontal { height: 6px; border-radius: 3px; background: rgb(240, 140, 0); }"
    "QSlider::handle:horizontal { width: 8px; margin: -6px 0; border-radius: 3px; background: rgb(43, 52, 64); }");
const QString verticalSheet = QStringLiteral(
    "QSlider { min-width: 22px; }"
    "QSlider::groove:vertical { width: 6px; border-radius: 3px; background: rgb(196, 202, 210); }"
    "QSlider::add-page:vertical { width: 6px; border-radius: 3px; background: rgb(0, 85, 255); }"
    "QSlider::handle:vertical { height: 8px; margin: 0 -6px; border-radius: 3px; background: rgb(43, 52, 64); }");

// Makes one display-only slider, starting at the centre 0: a vertical one is a KivSlider and a
// horizontal one a plain QSlider. Disabling it and removing its focus keeps the user from moving
// it, so only show() or display() set its position; the style sheet keeps it legible while
// disabled.
QSlider* channelSlider(const QString& name, Qt::Orientation orientation, QWidget* parent)
{
    QSlider* slider = orientation == Qt::Vertical ? new KivSlider(parent) : new QSlider(parent);
    slider->setOrientation(orientation);
    slider->setObjectName(name);
    slider->setRange(-channelSpan, channelSpan);
    slider->setValue(0);
    slider->setEnabled(false);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setStyleSheet(orientation == Qt::Vertical ? verticalSheet : horizontalSheet);
    return slider;
}

// A fixed 46 by 22 label holding the channel picture, loaded from the resources by letter; for
// example "T" loads ":/png/Resources/T.png". The tooltip names the channel, and row() copies it to
// the slider beside it.
QLabel* picture(const QString& letter, const QString& meaning, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(QStringLiteral(":/png/Resources/%1.png").arg(letter)));
    label->setFixedSize(46, 22);
    label->setToolTip(meaning);
    return label;
}

QGroupBox* group(const QString& name, const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

KivRemoteIForm::KivRemoteIForm(QWidget* parent)
{
    form = new QWidget(parent);
    form->setObjectName(QStringLiteral("RemoteI"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // Places a picture in column 0 and its slider in column 1 of the given grid row, and gives the
    // slider the picture's tooltip so that hovering over either one names the channel.
    const auto row = [](QGridLayout* grid, int r, QLabel* image, QSlider* slider) {
        grid->addWidget(image, r, 0);
        grid->addWidget(slider, r, 1);
        slider->setToolTip(image->toolTip());
    };

    QGroupBox* monitor = group(QStringLiteral("groupBox_3"), QObject::tr("Sticks Monitor"), form);
    auto* mg = new QGridLayout(monitor);
    mg->setContentsMargins(8, 4, 8, 6);
    mg->setVerticalSpacing(6);
    throttle = channelSlider(QStringLiteral("ThroChannel"), Qt::Horizontal, monitor);
    gyro = channelSlider(QStringLiteral("GryoChannel"), Qt::Horizontal, monitor);
    row(mg, 0, picture(QStringLiteral("T"), QObject::tr("Throttle (channel 0)"), monitor), throttle);
    row(mg, 1, picture(QStringLiteral("G"), QObject::tr("Gyro gain (channel 6)"), monitor), gyro);
    layout->addWidget(monitor);

    QGroupBox* sticks = group(QStringLiteral("groupBox"), QObject::tr("Command Sticks Calibration"), form);
    auto* sg = new QGridLayout(sticks);
    sg->setContentsMargins(8, 4, 8, 6);
    sg->setVerticalSpacing(6);
    pitch = channelSlider(QStringLiteral("PitchChannel"), Qt::Horizontal, sticks);
    rudder = channelSlider(QStringLiteral("RUDDChannel"), Qt::Horizontal, sticks);
    aileron = channelSlider(QStringLiteral("AileChannel"), Qt::Horizontal, sticks);
    elevator = channelSlider(QStringLiteral("ELEVChannel"), Qt::Horizontal, sticks);
    row(sg, 0, picture(QStringLiteral("P"), QObject::tr("Collective pitch (channel 5)"), sticks), pitch);
    row(sg, 1, picture(QStringLiteral("R"), QObject::tr("Rudder (channel 3)"), sticks), rudder);
    row(sg, 2, picture(QStringLiteral("A"), QObject::tr("Aileron (channel 1)"), sticks), aileron);
    row(sg, 3, picture(QStringLiteral("E"), QObject::tr("Elevator (channel 2)"), sticks), elevator);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 4, 0, 0);
    auto* caption = new QLabel(QObject::tr("Calibration"), sticks);
    caption->setObjectName(QStringLiteral("label"));
    calibration = new QPushButton(QObject::tr("START"), sticks);
    calibration->setObjectName(QStringLiteral("pB_ADJUST"));
    // Checkable, so each click flips its checked state; the caption starts as START.
    calibration->setCheckable(true);
    calibration->setMinimumWidth(80);
    calibration->setToolTip(QObject::tr("START begins the command-stick calibration, FINISH ends it"));
    buttonRow->addStretch();
    buttonRow->addWidget(caption);
    buttonRow->addWidget(calibration);
    // The button row spans both grid columns in row 4, under the four stick rows, and a stretch
    // pushes the caption and the button to the right.
    sg->addLayout(buttonRow, 4, 0, 1, 2);
    layout->addWidget(sticks);
    layout->addStretch();
}

QSlider* KivRemoteIForm::sliderFor(int channel) const
{
    // Maps receiver channel numbers to sliders. Channel 4 belongs to KivRemoteIIForm, and it gets
    // null here like any other unlisted number, negative or above 6, so show() skips it.
    switch (channel) {
    case 0: return throttle;
    case 1: return aileron;
    case 2: return elevator;
    case 3: return rudder;
    case 5: return pitch;
    case 6: return gyro;
    default: return nullptr;
    }
}

void KivRemoteIForm::show(const QList<KivChannelEntry>& entries) const
{
    // Entries are applied in list order, so a channel that appears twice ends on its last value.
    // Each value is clamped to -1000..1000; for example, 1250 shows as 1000 and -1300 as -1000.
    for (const KivChannelEntry& entry : entries)
        if (QSlider* slider = sliderFor(entry.channel))
            slider->setValue(qBound(slider->minimum(), int(entry.value), slider->maximum()));
}

KivRemoteIIForm::KivRemoteIIForm(QWidget* parent)
{
    form = new QWidget(parent);
    form->setObjectName(QStringLiteral("RemoteII"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox* box = group(QStringLiteral("groupBox_2"), QObject::tr("Control Mode Switch"), form);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(8, 4, 8, 8);
    outer->setSpacing(6);

    switchPicture = new QLabel(box);
    switchPicture->setObjectName(QStringLiteral("label_15"));
    switchPicture->setPixmap(QPixmap(QStringLiteral(":/png/Resources/U.png")));
    switchPicture->setAlignment(Qt::AlignCenter);
    switchPicture->setToolTip(QObject::tr("The transmitter's control-mode switch (channel 4)"));
    outer->addWidget(switchPicture);

    auto* scale = new QHBoxLayout;
    scale->setSpacing(8);
    slider = channelSlider(QStringLiteral("AutoChannel"), Qt::Vertical, box);
    slider->setToolTip(switchPicture->toolTip());
    scale->addWidget(slider);
    // Five equal rows beside the slider: each label sits at the height where the handle stands
    // for its mode (800 at the top down to -800).
    auto* labels = new QVBoxLayout;
    labels->setSpacing(4);
    // Each mode label gets stretch 1 in the column, which gives the five equal rows. The labels
    // are added top to bottom, MANUAL first and AUTO last, which is the reverse of the
    // modeLabels() order.
    const auto modeLabel = [box, labels](const QString& name, const QString& text) {
        auto* label = new QLabel(text, box);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(76, 22);
        label->setMaximumHeight(30);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        labels->addWidget(label, 1);
        return label;
    };
    manual = modeLabel(QStringLiteral("label_Manual"), QObject::tr("MANUAL"));
    failSafeHigh = modeLabel(QStringLiteral("label_16"), QObject::tr("Fail-Safe"));
    attitude = modeLabel(QStringLiteral("label_Attitude"), QObject::tr("ATTITUDE"));
    failSafeLow = modeLabel(QStringLiteral("label_18"), QObject::tr("Fail-Safe"));
    autoMode = modeLabel(QStringLiteral("label_Auto"), QObject::tr("AUTO"));
    scale->addLayout(labels, 1);
    outer->addLayout(scale, 1);
    layout->addWidget(box);

    // Starts every label unlit with black text, the same look display() gives the labels it does
    // not light, so the form reads correctly before the first value arrives.
    for (QLabel* label : modeLabels()) {
        label->setStyleSheet(unlitStyle());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
}

QString KivRemoteIIForm::litStyle()
{
    return QStringLiteral("background-color: rgb(0, 85, 255);");
}

QString KivRemoteIIForm::unlitStyle()
{
    return QStringLiteral("background-color: rgb(143, 136, 141);");
}

QLabel* KivRemoteIIForm::labelFor(int value) const
{
    // The switch's three positions read within ±24 of their centres; the fail-safe settings
    // lie in the wide bands between them. Bounds included; the gaps light nothing.
    struct Window { int low, high; };
    // Window i belongs to modeLabels()[i], lowest centre first. For example, 400 falls in {226,
    // 574}, index 3, which is failSafeHigh; -800 falls in index 0, autoMode; 100 lies in a gap, so
    // the result is null.
    static constexpr std::array<Window, 5> windows{{{-824, -776}, {-574, -226}, {-24, 24}, {226, 574}, {776, 824}}};
    const auto labels = modeLabels();
    for (size_t i = 0; i < labels.size(); ++i)
        if (value >= windows[i].low && value <= windows[i].high)
            return labels[i];
    return nullptr;
}

void KivRemoteIIForm::display(qint16 value) const
{
    slider->setValue(qBound(slider->minimum(), int(value), slider->maximum()));
    // The window lookup uses the raw value, not the clamped one: 1200 puts the handle at the end
    // of the slider but lights no label.
    const QLabel* lit = labelFor(value);
    // Every label is restyled on each call, so the label lit before goes dark. When labelFor()
    // returns null, all five end unlit.
    for (QLabel* label : modeLabels()) {
        const bool on = label == lit;
        label->setStyleSheet(on ? litStyle() : unlitStyle());
        // White reads better on the blue; the sheets themselves give only the background.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, on ? Qt::white : Qt::black);
        label->setPalette(palette);
    }
}

void KivRemoteIIForm::show(const QList<KivChannelEntry>& entries) const
{
    // Only channel-4 entries reach display(). If the list holds several, each one is displayed in
    // turn and the last one stays.
    for (const KivChannelEntry& entry : entries)
        if (entry.channel == channel)
            display(entry.value);
}
