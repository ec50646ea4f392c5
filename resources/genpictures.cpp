// Draws every picture the program shows and writes them with a Qt resource file listing them,
// so the pictures are reproducible from source. Run at build time: genpictures OUTPUT_DIR.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <array>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

// The output root, taken from argv[1] in main. Every file path below is this root followed by
// "/<prefix>/...". writeQrc puts pictures.qrc directly in this directory, so the paths it lists
// resolve relative to that file.
QString s_out;
// save and saveAs fill this in call order, one entry per distinct prefix and alias. writeQrc reads
// it last, so a picture saved after writeQrc would reach the disk but not the resource file.
QStringList s_written; // "prefix|alias"

// The shared palette: ink and slate for the darkest tones, steel for mid-grey strokes, accent for
// highlights, and paper and light for pale fills. Changing one of them recolours every picture
// that names it.
const QColor ink(0x1f, 0x26, 0x30);
const QColor slate(0x2b, 0x34, 0x40);
const QColor steel(0x3d, 0x4a, 0x5a);
const QColor accent(0xf0, 0x8c, 0x00);
const QColor paper(0xec, 0xee, 0xf1);
const QColor light(0xd6, 0xdb, 0xe1);

// Uses premultiplied ARGB32 with a transparent default fill, so any pixel a drawing leaves
// untouched stays see-through in the saved PNG. Callers that want a solid ground paint it
// themselves or pass a fill.
QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Saves under "<prefix>/Resources/<name>", reachable as ":/<prefix>/Resources/<name>".
void save(const QString& prefix, const QString& name, const QImage& img)
{
    // For example, save("png", "frame/title.png", img) writes <out>/png/Resources/frame/title.png
    // and records "png|Resources/frame/title.png". writeQrc turns that entry into alias
    // "Resources/frame/title.png" under prefix "/png".
    const QString alias = QStringLiteral("Resources/") + name;
    const QString file = s_out + QLatin1Char('/') + prefix + QLatin1Char('/') + alias;
    // Names carry subdirectories such as "frame/" or "swash/", and QImage::save does not create
    // missing directories, so the directory is made first.
    QDir().mkpath(QFileInfo(file).path());
    // Any write failure ends the run through qFatal, rather than going on to a resource file that
    // names a picture missing from disk.
    if (!img.save(file, "PNG"))
        qFatal("cannot write %s", qPrintable(file));
    // Pages that share a picture may both draw it: the resource file lists it once.
    const QString entry = prefix + QLatin1Char('|') + alias;
    // A second save with the same prefix and alias overwrites the file on disk, while the list
    // keeps the entry at its first position. The check is a linear scan over the list.
    if (!s_written.contains(entry))
        s_written << entry;
}

// Saves under "<prefix>/<alias>", reachable as ":/<prefix>/<alias>".
void saveAs(const QString& prefix, const QString& alias, const QImage& img)
{
    // Unlike save, this puts no "Resources/" in front of the alias. The checkbox pictures use it:
    // saveAs("images", "checkbox_unchecked.png", ...) becomes ":/images/checkbox_unchecked.png".
    const QString file = s_out + QLatin1Char('/') + prefix + QLatin1Char('/') + alias;
    QDir().mkpath(QFileInfo(file).path());
    if (!img.save(file, "PNG"))
        qFatal("cannot write %s", qPrintable(file));
    const QString entry = prefix + QLatin1Char('|') + alias;
    if (!s_written.contains(entry))
        s_written << entry;
}

// The painter lives only inside this call, so painting has ended when paint returns, and the image
// can then be saved or painted again. Nesting paint calls on one image would open two painters on
// it at once.
void paint(QImage& img, const std::function<void(QPainter&)>& draw)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
}

// Sizes are given in pixels, so text measures the same whatever the screen's DPI. If DejaVu Sans
// is not installed, Qt's font matching substitutes another family, and the lettering in the
// pictures changes with it.
QFont font(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The gradient runs from y 0 to h in the image's own coordinates, so the first row is top and the
// last row is bottom, whatever the width.
QImage verticalGradient(int w, int h, QColor top, QColor bottom)
{
    QImage img = canvas(w, h);
    paint(img, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillRect(img.rect(), g);
    });
    return img;
}

// --- the helicopter, for the splash and the logo ---

void helicopter(QPainter& p, QRectF box, QColor body, QColor rotor)
{
    // The drawing is made in a 200 x 100 design box, and translate and scale map it into box. The
    // logo's 40 x 20 box, for example, gives a scale of 0.2, so the 185-wide blades become 37
    // pixels. save and restore keep the transform, pen and brush from leaking to the caller.
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 200.0, box.height() / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    QPainterPath cabin;
    cabin.moveTo(40, 55);
    cabin.cubicTo(40, 35, 70, 30, 95, 32);
    cabin.lineTo(110, 34);
    cabin.cubicTo(125, 36, 130, 50, 128, 62);
    cabin.cubicTo(125, 72, 100, 74, 70, 72);
    cabin.cubicTo(50, 70, 40, 66, 40, 55);
    p.drawPath(cabin);
    QPainterPath boom; // tail boom
    boom.moveTo(125, 45);
    boom.lineTo(185, 48);
    boom.lineTo(185, 53);
    boom.lineTo(125, 58);
    p.drawPath(boom);
    p.drawEllipse(QPointF(186, 50), 9, 9); // tail rotor disc
    // The rotor colour paints only the mast and the blades. The splash passes the body colour for
    // both to get a one-colour silhouette.
    p.setBrush(rotor);
    p.drawRect(QRectF(92, 22, 8, 12)); // mast
    p.drawRoundedRect(QRectF(5, 17, 185, 5), 2.5, 2.5); // main blades
    // A translucent white drawn after the cabin, so it tints the cabin rather than being hidden
    // under it.
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QRectF(50, 40, 26, 18)); // canopy
    // Sets the brush back to the body colour for the skids and their two struts.
    p.setBrush(body);
    p.drawRect(QRectF(58, 76, 60, 3)); // skids
    p.drawRect(QRectF(66, 70, 3, 7));
    p.drawRect(QRectF(104, 70, 3, 7));
    p.restore();
}

// --- the program's icon, for the desktop and the window ---

// The helicopter in the accent colour on a dark rounded tile. At small sizes the detailed
// drawing is a smudge, so the tile carries a bolder helicopter of few thick strokes instead.
void boldHelicopter(QPainter& p, double s)
{
    // Drawn on a 16-unit grid scaled by s/16. At s = 16 one unit is one pixel; at s = 32 it is
    // two, so the 1.6-unit blades are 3.2 pixels thick.
    p.save();
    p.scale(s / 16.0, s / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(1.0, 2.6, 14.0, 1.6), 0.8, 0.8); // main blades
    p.drawRect(QRectF(7.2, 4.0, 1.6, 1.8));                   // mast
    p.setBrush(accent);
    p.drawEllipse(QRectF(2.2, 5.4, 8.0, 6.0));                // cabin
    QPainterPath boom;
    boom.moveTo(9.0, 6.8);
    boom.lineTo(14.2, 7.4);
    boom.lineTo(14.2, 8.8);
    boom.lineTo(9.0, 10.0);
    p.drawPath(boom);
    p.drawEllipse(QRectF(12.6, 6.2, 2.8, 2.8));               // tail rotor
    p.drawRect(QRectF(3.2, 12.8, 6.4, 1.2));                  // skids
    p.drawRect(QRectF(4.4, 11.0, 1.0, 2.0));
    p.drawRect(QRectF(7.6, 11.0, 1.0, 2.0));
    p.restore();
}

// Sizes up to 32 get the bold drawing on a tile that fills the whole square without an outline.
// Larger sizes inset the tile by s/32 and outline it at max(1, s/64): 8 and 4 pixels at 256, and
// 1.5 and 1 at 48.
QImage programIcon(int size)
{
    QImage img = canvas(size, size);
    paint(img, [&](QPainter& p) {
        const double s = size;
        const bool small = size <= 32;
        const double inset = small ? 0 : s / 32.0;
        const QRectF tile(inset, inset, s - 2 * inset, s - 2 * inset);
        QLinearGradient g(0, tile.top(), 0, tile.bottom());
        g.setColorAt(0, QColor(0x3c, 0x48, 0x57));
        g.setColorAt(1, ink);
        p.setPen(small ? Qt::NoPen : QPen(QColor(0x14, 0x1a, 0x22), qMax(1.0, s / 64.0)));
        p.setBrush(g);
        // The corner radius is 18 percent of the full size, not of the tile: 46.08 pixels at 256
        // and 2.88 at 16.
        p.drawRoundedRect(tile, s * 0.18, s * 0.18);
        if (small) {
            boldHelicopter(p, s);
            return;
        }
        // The detailed drawing fills x 5..195 and y 17..79 of its 200 x 100 box.
        const double w = tile.width() * 0.98;
        // Worked at size 256: the tile is 240 wide starting at 8, and w is 235.2. The box is 235.2
        // x 147 with its top at 128 − 56.448 = 71.552. The box scales x by 1.176 and y by 1.47, so
        // the design's x 5..195 lands at 16.3..239.7 and its y 17..79 at 96.5..187.7.
        const QRectF box(tile.center().x() - w / 2, tile.center().y() - w * 0.24, w, w / 2 * 1.25);
        helicopter(p, box, accent, paper);
    });
    return img;
}

void saveProgramIcons()
{
    // Each size is drawn on its own rather than scaled down from the largest, which is what lets
    // 16, 24 and 32 take the bold drawing.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = programIcon(size);
        // The desktop's icon theme tree, installed as it is; not compiled into the program.
        const QString file = s_out + QStringLiteral("/icons/hicolor/%1x%1/apps/zor-config.png").arg(size);
        QDir().mkpath(QFileInfo(file).path());
        if (!icon.save(file, "PNG"))
            qFatal("cannot write %s", qPrintable(file));
        // Only 16, 32, 48 and 256 are also recorded for the resource file, as
        // ":/png/Resources/app/zor-config_<size>.png". Sizes 24, 64 and 128 exist only in the icon
        // tree.
        if (size == 16 || size == 32 || size == 48 || size == 256)
            save("png", QStringLiteral("app/zor-config_%1.png").arg(size), icon);
    }
}

// --- lamps ---

QImage lamp(QColor colour, bool lit)
{
    // The lamp is a 12 x 12 disc placed at 1, 1 in a 14 x 14 canvas, which leaves room for the
    // outer half of its 1-pixel outline.
    QImage img = canvas(14, 14);
    paint(img, [&](QPainter& p) {
        // An unlit lamp is grey with a hint of its colour.
        const QColor c = lit ? colour : QColor(colour.red() / 8 + 85, colour.green() / 8 + 85, colour.blue() / 8 + 85);
        // The gradient's centre, 5.5, 5, sits up and left of the disc's centre at 7, 7, so the
        // lightest spot falls toward the top left.
        QRadialGradient g(QPointF(5.5, 5), 7);
        g.setColorAt(0, lit ? c.lighter(170) : c.lighter(115));
        g.setColorAt(0.6, c);
        // Lit lamps darken more at the rim, by a factor of 160 against 130 for unlit ones.
        g.setColorAt(1, c.darker(lit ? 160 : 130));
        p.setPen(QPen(QColor(20, 20, 20, 160), 1));
        p.setBrush(g);
        p.drawEllipse(QRectF(1, 1, 12, 12));
    });
    return img;
}

// --- toolbar icons: 26 x 26, drawn in `c` ---

void chip(QPainter& p, QColor c)
{
    // A 12 x 14 body spanning x 12..24, with three pins on each side at y 9, 13 and 17. This
    // leaves x 0..11 free for the write and read arrows.
    p.setPen(QPen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 6, 12, 14), 2, 2);
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(24, 9 + i * 4), QPointF(26, 9 + i * 4));
        p.drawLine(QPointF(10, 9 + i * 4), QPointF(12, 9 + i * 4));
    }
}

// The head is built from `to`. The line from `to` back to `from` is copied twice, cut to 5 pixels
// and turned 35 degrees either way. From 13, 0.5 to 13, 10, that back line points up at angle 90,
// so the barbs go to 125 and 55 degrees: up-left and up-right of the tip, making a head that
// points down.
void arrow(QPainter& p, QColor c, QPointF from, QPointF to)
{
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QLineF l(to, from);
    QLineF a = l;
    a.setLength(5);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(5);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// Built once, on the first call, and shared after that. Each icon is drawn in a 26 x 26 box in
// colour c. toolbarPicture indexes the map by name; a name missing from it yields an empty
// std::function, and calling that throws std::bad_function_call.
const QMap<QString, std::function<void(QPainter&, QColor)>>& toolbarIcons()
{
    static const QMap<QString, std::function<void(QPainter&, QColor)>> icons{
        {QStringLiteral("save"), [](QPainter& p, QColor c) { // a disk with an arrow going in
             p.setPen(QPen(c, 1.6));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(4, 5, 18, 18), 2, 2);
             p.drawRect(QRectF(8, 5, 10, 6));
             p.drawRect(QRectF(8, 15, 10, 8));
             // The arrow starts above the disk's top edge, at y 0.5, and ends inside it at y 10,
             // so it reads as going in.
             arrow(p, c, QPointF(13, 0.5), QPointF(13, 10));
         }},
        {QStringLiteral("load"), [](QPainter& p, QColor c) { // an open folder with an arrow out
             p.setPen(QPen(c, 1.6));
             p.setBrush(Qt::NoBrush);
             QPainterPath folder;
             folder.moveTo(3, 22);
             folder.lineTo(3, 9);
             folder.lineTo(9, 9);
             folder.lineTo(11, 11);
             folder.lineTo(21, 11);
             folder.lineTo(21, 22);
             folder.closeSubpath();
             p.drawPath(folder);
             // The arrow runs from y 20 up to y 3, so its head stands above the folder.
             arrow(p, c, QPointF(14, 20), QPointF(14, 3));
         }},
        {QStringLiteral("wizard"), [](QPainter& p, QColor c) { // a wand with sparks
             p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(5, 22), QPointF(17, 10));
             p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 8; ++i) {
                 // Eight rays 45 degrees apart, each running from radius 2 to radius 5 around 19,
                 // 7, just past the wand's tip at 17, 10.
                 const double a = i * M_PI / 4;
                 p.drawLine(QPointF(19 + 2 * std::cos(a), 7 + 2 * std::sin(a)), QPointF(19 + 5 * std::cos(a), 7 + 5 * std::sin(a)));
             }
         }},
        {QStringLiteral("write"), [](QPainter& p, QColor c) { // arrow into the controller
             chip(p, c);
             arrow(p, c, QPointF(1, 13), QPointF(11, 13));
         }},
        {QStringLiteral("read"), [](QPainter& p, QColor c) { // arrow out of the controller
             chip(p, c);
             arrow(p, c, QPointF(11, 13), QPointF(1, 13));
             p.setPen(QPen(c, 1.2));
             // A line under the chip at y 24 marks read apart from write, in addition to the
             // arrow's direction.
             p.drawLine(QPointF(8, 24), QPointF(26, 24));
         }},
    };
    return icons;
}

// One toolbar picture per state: normal, focus (lit), press (sunk), checked (accent), disabled.
QImage toolbarPicture(const QString& icon, const QString& state)
{
    // The icon's 26 x 26 box is moved in by 1, 1 to sit in a 28 x 28 canvas. State names must
    // match exactly, except that startsWith("disable") accepts both "disable" (save, load, wizard)
    // and "disabled" (write, read), as main passes them. Any other name, such as "normal", keeps
    // the pale default colour.
    QImage img = canvas(28, 28);
    paint(img, [&](QPainter& p) {
        QColor c(230, 234, 240);
        if (state == QLatin1String("focus")) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 45));
            // The lit and sunk backgrounds fill the whole canvas before the icon is moved.
            p.drawRoundedRect(QRectF(0, 0, 28, 28), 4, 4);
            c = Qt::white;
        } else if (state == QLatin1String("press")) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 80));
            p.drawRoundedRect(QRectF(0, 0, 28, 28), 4, 4);
            c = accent;
            // Added to the translate below, this offsets the pressed icon by 1.5, 2 instead of 1,
            // 1, so it looks pushed in.
            p.translate(0.5, 1);
        } else if (state == QLatin1String("checked")) {
            c = accent;
        } else if (state.startsWith(QLatin1String("disable"))) {
            c = QColor(120, 128, 138);
        }
        p.translate(1, 1);
        toolbarIcons()[icon](p, c);
    });
    return img;
}

// --- menu icons: 44 x 34, light strokes on the dark menu tile ---

QImage menuIcon(const std::function<void(QPainter&)>& draw)
{
    // A 44 x 34 transparent canvas with a pale 1.8-pixel round pen and no brush. Each drawing may
    // change the pen or brush, and those changes end with the painter when menuIcon returns.
    QImage img = canvas(44, 34);
    paint(img, [&](QPainter& p) {
        p.setPen(QPen(paper, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        draw(p);
    });
    return img;
}

void drawMenuIcons()
{
    // One accent pen shared by all the drawings. Each switches to it after drawing its pale
    // outline, so the accent strokes lie on top.
    const QPen accentPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Mounting: the IMU box on its plate with an arrow showing which way it faces.
    save("png", "frame/mounting.png", menuIcon([&](QPainter& p) {
        p.drawLine(QPointF(4, 28), QPointF(40, 28));
        p.drawRoundedRect(QRectF(12, 12, 20, 14), 2, 2);
        p.setPen(accentPen);
        // The arrow runs along the box's long axis, with two barbs at its right end at x 29.
        p.drawLine(QPointF(16, 19), QPointF(29, 19));
        p.drawLine(QPointF(29, 19), QPointF(25, 16));
        p.drawLine(QPointF(29, 19), QPointF(25, 22));
        p.setPen(QPen(paper, 1.2));
        p.drawLine(QPointF(22, 4), QPointF(22, 10));
    }));
    // Flybarless: a rotor head without flybar, two blade grips.
    save("png", "frame/flybarless.png", menuIcon([&](QPainter& p) {
        p.drawLine(QPointF(22, 10), QPointF(22, 30));
        p.drawRoundedRect(QRectF(2, 7, 16, 5), 2, 2);
        p.drawRoundedRect(QRectF(26, 7, 16, 5), 2, 2);
        p.setBrush(paper);
        // The hub is filled with the pale colour and drawn after the grips, so it covers the
        // blades' roots.
        p.drawEllipse(QPointF(22, 10), 3.5, 3.5);
        p.setPen(accentPen);
        p.drawLine(QPointF(8, 20), QPointF(36, 20));
        p.drawLine(QPointF(33, 17), QPointF(36, 20));
    }));
    // Swashplate: the plate with its servo links.
    save("png", "frame/swashpalte.png", menuIcon([&](QPainter& p) {
        p.drawEllipse(QRectF(6, 8, 32, 10));
        p.drawLine(QPointF(22, 2), QPointF(22, 8));
        p.setPen(accentPen);
        for (double x : {9.0, 22.0, 35.0}) {
            p.drawLine(QPointF(x, 16), QPointF(x, 28));
            p.drawEllipse(QPointF(x, 29), 2, 2);
        }
    }));
    // Tail gyro: the tail boom and its rotor, turning.
    save("png", "frame/tailgyro.png", menuIcon([&](QPainter& p) {
        p.drawLine(QPointF(2, 17), QPointF(28, 17));
        p.drawEllipse(QPointF(32, 17), 9, 9);
        p.drawLine(QPointF(32, 8), QPointF(32, 26));
        p.setPen(accentPen);
        // QPainter arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock.
        // This draws 30 through 150 degrees: the upper part of a circle of radius 13 centred at
        // 32, 17, around the tail rotor.
        p.drawArc(QRectF(19, 4, 26, 26), 30 * 16, 120 * 16);
    }));
    // Engine: a gear wheel.
    save("png", "frame/engine.png", menuIcon([&](QPainter& p) {
        const QPointF c(22, 17);
        // Eight teeth drawn as short radial strokes from radius 10 to 14, 45 degrees apart. They
        // come before the rim, so the rim lies over their inner ends.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c + QPointF(10 * std::cos(a), 10 * std::sin(a)), c + QPointF(14 * std::cos(a), 14 * std::sin(a)));
        }
        p.drawEllipse(c, 10, 10);
        p.setPen(accentPen);
        p.drawEllipse(c, 4, 4);
    }));
    // Tx Cali: a transmitter with two sticks.
    save("png", "frame/calibration.png", menuIcon([&](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 10, 34, 20), 4, 4);
        p.drawLine(QPointF(30, 10), QPointF(34, 1));
        p.setPen(accentPen);
        p.drawEllipse(QPointF(14, 20), 4, 4);
        p.drawEllipse(QPointF(30, 20), 4, 4);
        p.drawLine(QPointF(14, 20), QPointF(17, 16));
        p.drawLine(QPointF(30, 20), QPointF(27, 24));
    }));
    // Check: a check mark in a circle.
    save("png", "frame/check.png", menuIcon([&](QPainter& p) {
        p.drawEllipse(QPointF(22, 17), 13, 13);
        p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(15, 17), QPointF(20, 23), QPointF(30, 11)}));
    }));
    // AutoPilot: a compass rose with its needle.
    save("png", "frame/autopilot.png", menuIcon([&](QPainter& p) {
        p.drawEllipse(QPointF(22, 17), 14, 14);
        p.drawLine(QPointF(22, 1), QPointF(22, 5));
        p.drawLine(QPointF(22, 29), QPointF(22, 33));
        p.drawLine(QPointF(6, 17), QPointF(10, 17));
        p.drawLine(QPointF(34, 17), QPointF(38, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The needle is two quadrilaterals meeting at 22, 17 and at the side points x 18 and 26.
        // The accent half points to the top and the pale half to the bottom.
        p.drawPolygon(QPolygonF({QPointF(22, 7), QPointF(26, 17), QPointF(22, 15), QPointF(18, 17)}));
        p.setBrush(paper);
        p.drawPolygon(QPolygonF({QPointF(22, 27), QPointF(26, 17), QPointF(22, 19), QPointF(18, 17)}));
    }));
    // Center CFG: a stick gimbal with its centre cross.
    save("png", "frame/CenterSetting.png", menuIcon([&](QPainter& p) {
        p.drawRect(QRectF(8, 3, 28, 28));
        // Thin dashed lines cross at 22, 17, the square's centre, which the accent dot then marks.
        p.setPen(QPen(paper, 1, Qt::DashLine));
        p.drawLine(QPointF(22, 3), QPointF(22, 31));
        p.drawLine(QPointF(8, 17), QPointF(36, 17));
        p.setPen(accentPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(22, 17), 3.5, 3.5);
    }));
    // Gimbal: a camera on a two-axis mount.
    save("png", "frame/Gimbal.png", menuIcon([&](QPainter& p) {
        p.drawLine(QPointF(22, 1), QPointF(22, 6));
        // An arc from 200 to 340 degrees, the bottom of an ellipse centred at 22, 18. It forms the
        // cradle under the camera, with the side arms rising from y 20 to y 10.
        p.drawArc(QRectF(6, 6, 32, 24), 200 * 16, 140 * 16);
        p.drawLine(QPointF(8, 20), QPointF(8, 10));
        p.drawLine(QPointF(36, 20), QPointF(36, 10));
        p.setPen(accentPen);
        p.drawRoundedRect(QRectF(13, 10, 18, 12), 2, 2);
        p.drawEllipse(QPointF(22, 16), 3, 3);
    }));
}

// Pictures of the airframe pages: servo badges S1 to S4, the direction toggle (NORM, REV), the
// mix sign toggle, and the speed sensor check (a green tick, a red cross).
void drawPagePictures()
{
    // Four badges, saved as swash/S1.png through swash/S4.png. Each is 26 x 20 with its label
    // centred in the whole canvas.
    for (int i = 1; i <= 4; ++i) {
        QImage badge = canvas(26, 20);
        paint(badge, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(steel);
            p.drawRoundedRect(QRectF(0.5, 0.5, 25, 19), 4, 4);
            p.setPen(paper);
            p.setFont(font(11, true));
            p.drawText(QRectF(0, 0, 26, 20), Qt::AlignCenter, QStringLiteral("S%1").arg(i));
        });
        save("png", QStringLiteral("swash/S%1.png").arg(i), badge);
    }
    // Height is fixed at 20, and a radius of 9 on a 19-high box makes the ends almost round. Width
    // is 50 for the words and 24 for the single signs.
    const auto pill = [&](const QString& text, QColor fill, QColor textColour, int width) {
        QImage img = canvas(width, 20);
        paint(img, [&](QPainter& p) {
            p.setPen(QPen(fill.darker(130), 1));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 19), 9, 9);
            p.setPen(textColour);
            p.setFont(font(10, true));
            p.drawText(QRectF(0, 0, width, 20), Qt::AlignCenter, text);
        });
        return img;
    };
    save("png", "swash/NORM.png", pill(QStringLiteral("NORM"), light, ink, 50));
    save("png", "swash/REV.png", pill(QStringLiteral("REV"), accent, Qt::white, 50));
    save("png", "swash/PLUS.png", pill(QStringLiteral("+"), light, ink, 24));
    // U+2212 is the typographic minus, as wide as the plus, not the shorter hyphen.
    save("png", "swash/MINUS.png", pill(QStringLiteral("\u2212"), accent, Qt::white, 24));
    QImage ok = canvas(22, 22);
    paint(ok, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2c, 0xa8, 0x3c));
        p.drawEllipse(QRectF(1, 1, 20, 20));
        // The tick's three points run down-right to 9.5, 15, then up to 16, 7.5, inside the
        // 20-pixel disc.
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 11.5), QPointF(9.5, 15), QPointF(16, 7.5)}));
    });
    // Both pictures go under png/Resources/Engine/, as true.png and false.png.
    save("png", "Engine/true.png", ok);
    QImage bad = canvas(22, 22);
    paint(bad, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd8, 0x30, 0x30));
        p.drawEllipse(QRectF(1, 1, 20, 20));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(15, 15));
        p.drawLine(QPointF(15, 7), QPointF(7, 15));
    });
    save("png", "Engine/false.png", bad);

    // The firmware page's check boxes before a check ran: an empty box (lighter under the
    // pointer, darker when pressed), next to the true and false pictures above.
    const auto emptyBox = [&](QColor fill) {
        QImage img = canvas(22, 22);
        paint(img, [&](QPainter& p) {
            p.setPen(QPen(steel, 1.6));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(2, 2, 18, 18), 4, 4);
        });
        return img;
    };
    // Uses saveAs rather than save: these live under the "images" prefix without "Resources/", for
    // example ":/images/checkbox_unchecked_hover.png".
    saveAs("images", "checkbox_unchecked.png", emptyBox(Qt::white));
    saveAs("images", "checkbox_unchecked_hover.png", emptyBox(paper));
    saveAs("images", "checkbox_unchecked_pressed.png", emptyBox(light));
}

// Pictures of the transmitter pages: a badge per receiver channel (its letter and what the
// channel moves) and the transmitter's three-position control-mode switch.
void drawRadioPictures()
{
    // Steel for a glyph's fixed parts and accent for what moves. The accent pen is slightly wider.
    const QPen line(steel, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen accentLine(accent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Draws only the two barbs. Each is a 4-pixel line from the tip, turned to the direction
    // opposite angleDegrees, plus and minus 35 degrees. With angleDegrees 90 (pointing up, since
    // QLineF measures angles counter-clockwise on screen), the barbs go to 305 and 235 degrees:
    // down-right and down-left of the tip.
    const auto arrowHead = [](QPainter& p, QPointF tip, double angleDegrees) {
        QLineF a(tip, tip + QPointF(4, 0));
        a.setAngle(angleDegrees + 180 + 35);
        QLineF b(tip, tip + QPointF(4, 0));
        b.setAngle(angleDegrees + 180 - 35);
        p.drawLine(a);
        p.drawLine(b);
    };
    // Each picture is 46 x 22: the letter in the steel square over x 0..22, and the glyph's own 24
    // x 22 to its right. The lambda saves the picture as "<letter>.png" at the top of
    // png/Resources instead of returning it, so T becomes ":/png/Resources/T.png".
    const auto badge = [&](const QString& letter, const std::function<void(QPainter&)>& glyph) {
        QImage img = canvas(46, 22);
        paint(img, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(steel);
            p.drawRoundedRect(QRectF(0.5, 0.5, 21, 21), 4, 4);
            p.setPen(paper);
            p.setFont(font(13, true));
            p.drawText(QRectF(0, 0, 22, 22), Qt::AlignCenter, letter);
            p.translate(22, 0); // the glyph's own 24 x 22
            p.setBrush(Qt::NoBrush);
            glyph(p);
        });
        save("png", letter + QStringLiteral(".png"), img);
    };
    // Throttle: a gauge whose needle stands well up.
    badge(QStringLiteral("T"), [&](QPainter& p) {
        p.setPen(line);
        // 0 to 180 degrees is the upper half of the circle centred at 12, 13. The flat line closes
        // the dial through its centre.
        p.drawArc(QRectF(3, 4, 18, 18), 0, 180 * 16);
        p.drawLine(QPointF(3, 13), QPointF(21, 13));
        p.setPen(accentLine);
        // The needle runs from the dial's centre up and right to 17, 7.
        p.drawLine(QPointF(12, 13), QPointF(17, 7));
    });
    // Gyro: a spinning wheel on its axis.
    badge(QStringLiteral("G"), [&](QPainter& p) {
        p.setPen(line);
        p.drawLine(QPointF(12, 2), QPointF(12, 20));
        p.drawEllipse(QRectF(3, 8, 18, 6));
        p.setPen(accentLine);
        // 200 through 340 degrees is the lower front of the wheel. The barb at 19.5, 13.5 points
        // −70 degrees, steeply down and right, at the arc's right end.
        p.drawArc(QRectF(4, 3, 16, 16), 200 * 16, 140 * 16);
        arrowHead(p, QPointF(19.5, 13.5), -70);
    });
    // Collective pitch: a blade's profile and the way its angle goes up.
    badge(QStringLiteral("P"), [&](QPainter& p) {
        p.setPen(line);
        p.setBrush(steel);
        p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(17, 10), QPointF(19, 11), QPointF(4, 17)}));
        p.setBrush(Qt::NoBrush);
        p.setPen(accentLine);
        p.drawLine(QPointF(21, 19), QPointF(21, 3));
        // Pointing the head at 90 degrees puts it on the top end, at 21, 3.
        arrowHead(p, QPointF(21, 3), 90);
    });
    // Rudder: the tail turning about the mast (yaw).
    badge(QStringLiteral("R"), [&](QPainter& p) {
        p.setPen(line);
        p.setBrush(steel);
        p.drawEllipse(QPointF(12, 11), 2.2, 2.2);
        p.setBrush(Qt::NoBrush);
        p.setPen(accentLine);
        // 280 degrees of arc starting at 30 degrees, which leaves a gap at the upper right where
        // the head sits, at 18.9, 7.
        p.drawArc(QRectF(4, 3, 16, 16), 30 * 16, 280 * 16);
        arrowHead(p, QPointF(18.9, 7), 120);
    });
    // Aileron: the stick moved left and right.
    badge(QStringLiteral("A"), [&](QPainter& p) {
        p.setPen(line);
        p.drawRoundedRect(QRectF(6, 5, 12, 12), 2, 2);
        p.setBrush(steel);
        p.drawEllipse(QPointF(12, 11), 2, 2);
        p.setPen(accentLine);
        // The shaft runs from x 2 to x 22 through the stick at 12, 11, with a head at each end:
        // 180 degrees on the left and 0 on the right.
        p.drawLine(QPointF(2, 11), QPointF(22, 11));
        arrowHead(p, QPointF(2, 11), 180);
        arrowHead(p, QPointF(22, 11), 0);
    });
    // Elevator: the stick moved forward and back.
    badge(QStringLiteral("E"), [&](QPainter& p) {
        p.setPen(line);
        p.drawRoundedRect(QRectF(6, 5, 12, 12), 2, 2);
        p.setBrush(steel);
        p.drawEllipse(QPointF(12, 11), 2, 2);
        p.setPen(accentLine);
        // The aileron glyph turned upright: y 1.5 to 20.5, with heads at 90 degrees on top and −90
        // at the bottom.
        p.drawLine(QPointF(12, 1.5), QPointF(12, 20.5));
        arrowHead(p, QPointF(12, 1.5), 90);
        arrowHead(p, QPointF(12, 20.5), -90);
    });

    // The control-mode switch: a toggle lever on its plate, its three positions marked.
    QImage toggle = canvas(44, 34);
    // The lever runs from its pivot at 22, 26 to a knob at 30, 8. The three dots at the left, top
    // and right mark the switch positions. The picture is saved as U.png.
    paint(toggle, [&](QPainter& p) {
        p.setPen(QPen(steel.darker(130), 1));
        p.setBrush(light);
        p.drawRoundedRect(QRectF(8.5, 22.5, 27, 10), 3, 3);
        p.setBrush(steel);
        p.drawEllipse(QPointF(22, 26), 4, 4);
        p.setPen(QPen(steel, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 26), QPointF(30, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(30, 8), 3.5, 3.5);
        p.setBrush(steel);
        for (const QPointF& mark : {QPointF(8, 14), QPointF(22, 3), QPointF(36, 14)})
            p.drawEllipse(mark, 1.8, 1.8);
    });
    save("png", "U.png", toggle);
}

// Pictures of the flight pages: the copy button (an arrow from the live
// positions down to the confirmed centres) in its four states, the gimbal's direction toggle
// (NORM, REV) and the two axes the gimbal turns the camera about (F1 pitch, F2 roll).
void drawFlightPagePictures()
{
    // The stick symbols T, A, E, R and P are the transmitter pages' own (drawRadioPictures).

    const QList<QPair<QString, QColor>> copyStates{{QString(), light}, {QStringLiteral("_focus"), QColor(0xf8, 0xc0, 0x70)},
                                                  {QStringLiteral("_Press"), accent}, {QStringLiteral("_disabled"), QColor(0xe4, 0xe6, 0xe9)}};
    for (const auto& [state, fill] : copyStates) {
        const bool disabled = state == QLatin1String("_disabled");
        QImage img = canvas(86, 22);
        paint(img, [&](QPainter& p) {
            p.setPen(QPen(disabled ? QColor(0xc4, 0xc8, 0xce) : fill.darker(135), 1));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, 85, 21), 5, 5);
            // The colour for the text and arrow: grey when disabled, white on the pressed state's
            // accent fill, and ink otherwise.
            const QColor c = disabled ? QColor(0xa8, 0xad, 0xb4) : (state == QLatin1String("_Press") ? QColor(Qt::white) : ink);
            p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(14, 4), QPointF(14, 17));
            // A downward arrow at x 14 from y 4 to y 17, with its head drawn as a polyline. "COPY"
            // follows from x 24.
            p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(14, 17), QPointF(19, 12)}));
            p.setFont(font(11, true));
            p.drawText(QRectF(24, 0, 58, 22), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("COPY"));
        });
        save("png", QStringLiteral("copy%1.png").arg(state), img);
    }

    // Like the airframe pill at width 50, but saved as NORM.png and REV.png at the top of
    // png/Resources. The swash/ pictures with the same names are separate aliases, and both sets
    // are listed.
    const auto pill = [&](const QString& text, QColor fill, QColor textColour) {
        QImage img = canvas(50, 20);
        paint(img, [&](QPainter& p) {
            p.setPen(QPen(fill.darker(130), 1));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, 49, 19), 9, 9);
            p.setPen(textColour);
            p.setFont(font(10, true));
            p.drawText(QRectF(0, 0, 50, 20), Qt::AlignCenter, text);
        });
        return img;
    };
    save("png", "NORM.png", pill(QStringLiteral("NORM"), light, ink));
    save("png", "REV.png", pill(QStringLiteral("REV"), accent, Qt::white));

    // A camera seen from the side tilting about its pitch axis (F1), and from behind rolling (F2),
    // each with the curved arrow of the turn.
    for (const bool roll : {false, true}) {
        QImage img = canvas(56, 40);
        paint(img, [&](QPainter& p) {
            p.translate(28, 22);
            p.setPen(QPen(steel, 1.5));
            p.drawLine(QPointF(-20, 0), QPointF(20, 0)); // the axis of the turn, level
            // The rotation comes after the axis line, so the axis stays level while the camera
            // tilts 18 degrees one way or the other about 28, 22.
            p.rotate(roll ? -18 : 18);
            p.setPen(QPen(ink, 1.5));
            p.setBrush(light);
            if (roll) {
                p.drawRoundedRect(QRectF(-11, -7, 22, 14), 2, 2); // camera body from behind
                p.setBrush(steel);
                p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
            } else {
                p.drawRoundedRect(QRectF(-12, -6, 18, 12), 2, 2); // body from the side
                p.drawRect(QRectF(6, -4, 7, 8));                  // lens
            }
            // Drops both the translate and the rotation, so the arc and its head are drawn in
            // canvas coordinates and come out the same in F1 and F2.
            p.resetTransform();
            p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(10, 2, 36, 36), 30 * 16, 120 * 16);
            p.setBrush(accent);
            p.setPen(Qt::NoPen);
            // The head sits where the arc starts, at 30 degrees on the circle of radius 18 centred
            // at 28, 20. That gives x = 28 + 15.59 = 43.59 and y = 20 − 9 = 11; y is subtracted
            // because screen y grows downward.
            const QPointF tip(28 + 18 * std::cos(30 * M_PI / 180), 20 - 18 * std::sin(30 * M_PI / 180));
            p.drawPolygon(QPolygonF({tip + QPointF(3, 3), tip + QPointF(-4, 1), tip + QPointF(2, -5)}));
        });
        save("png", roll ? "F2.png" : "F1.png", img);
    }
}

// Pictures of the system check: what the controller moves for each output channel (the
// swashplate up and down, tilted front and back, tilted left and right, the tail rotor's pitch),
// each plain and highlighted (while that channel moves); the reverse toggle greyed for the
// times it cannot be pressed.
void drawCheckPictures()
{
    // Same shape as the transmitter pages' arrow head, but with barbs 4.5 pixels long.
    const auto arrowHead = [](QPainter& p, QPointF tip, double angleDegrees) {
        QLineF a(tip, tip + QPointF(4.5, 0));
        a.setAngle(angleDegrees + 180 + 35);
        QLineF b(tip, tip + QPointF(4.5, 0));
        b.setAngle(angleDegrees + 180 - 35);
        p.drawLine(a);
        p.drawLine(b);
    };
    // A disc seen from the side, tilted about its centre on the mast, and the way it rocks.
    const auto rocking = [&](QPainter& p, QColor body, QColor motion, const QString& ends) {
        p.setPen(QPen(body, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 30), QPointF(24, 15));
        p.setPen(QPen(body, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 17.5), QPointF(36, 12.5));
        p.setPen(QPen(motion, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // An arc of the ellipse centred at 24, 14 with radii 18 and 11, from 25 to 155 degrees.
        // Its ends fall near 40.3, 9.4 and 7.7, 9.4, close to where the two heads are drawn.
        p.drawArc(QRectF(6, 3, 36, 22), 25 * 16, 130 * 16);
        arrowHead(p, QPointF(39.6, 8.6), -60);
        arrowHead(p, QPointF(8.4, 8.6), 240);
        p.setPen(body);
        p.setFont(font(8, true));
        p.drawText(QRectF(0, 17, 10, 12), Qt::AlignCenter, ends.left(1));
        p.drawText(QRectF(38, 17, 10, 12), Qt::AlignCenter, ends.right(1));
    };
    // Four drawings, each taking a body colour for the parts and a motion colour for the arrows.
    // Each stem also starts the picture's file name.
    const std::array<std::pair<QString, std::function<void(QPainter&, QColor, QColor)>>, 4> glyphs{{
        {QStringLiteral("updown"), [&](QPainter& p, QColor body, QColor motion) {
             // The swashplate rides up and down the mast (collective).
             p.setPen(QPen(body, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(20, 30), QPointF(20, 4));
             p.setPen(QPen(body, 1.6));
             p.setBrush(body.lighter(170));
             p.drawEllipse(QRectF(6, 13, 28, 8));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(motion, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(40, 4), QPointF(40, 28));
             arrowHead(p, QPointF(40, 4), 90);
             arrowHead(p, QPointF(40, 28), -90);
         }},
        {QStringLiteral("frontback"), [&](QPainter& p, QColor body, QColor motion) { rocking(p, body, motion, QStringLiteral("FB")); }},
        {QStringLiteral("Leftright"), [&](QPainter& p, QColor body, QColor motion) { rocking(p, body, motion, QStringLiteral("LR")); }},
        {QStringLiteral("rudder"), [&](QPainter& p, QColor body, QColor motion) {
             // The tail boom with its rotor, whose pitch slides to turn the tail (yaw).
             p.setPen(QPen(body, 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4, 21), QPointF(28, 21));
             p.setPen(QPen(body, 1.6));
             p.setBrush(body.lighter(170));
             p.drawEllipse(QRectF(27, 12, 8, 18));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(motion, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(17, 6), QPointF(44, 6));
             arrowHead(p, QPointF(17, 6), 180);
             arrowHead(p, QPointF(44, 6), 0);
         }},
    }};
    // Four stems times two looks give eight pictures, all 48 x 32 on the same rounded plate.
    for (const auto& [stem, glyph] : glyphs) {
        for (const bool focus : {false, true}) {
            QImage img = canvas(48, 32);
            paint(img, [&](QPainter& p) {
                p.setPen(QPen(focus ? accent.darker(120) : light.darker(115), 1));
                p.setBrush(focus ? accent : QColor(0xf7, 0xf8, 0xfa));
                p.drawRoundedRect(QRectF(0.5, 0.5, 47, 31), 5, 5);
                p.setBrush(Qt::NoBrush);
                // In the highlighted look, both the parts and the arrows turn white on the accent
                // plate. In the plain look, the parts are steel and the arrows accent.
                glyph(p, focus ? Qt::white : steel, focus ? Qt::white : accent);
            });
            // The rudder's highlighted picture has always been named like this.
            const QString suffix = !focus ? QStringLiteral("_check") : stem == QLatin1String("rudder") ? QStringLiteral("_check_foucs") : QStringLiteral("_check_focus");
            save("png", stem + suffix + QStringLiteral(".png"), img);
        }
    }
    // The reverse toggle while it cannot be pressed: its face, greyed.
    for (const QString& face : {QStringLiteral("NORM"), QStringLiteral("REV")}) {
        QImage img = canvas(50, 20);
        paint(img, [&](QPainter& p) {
            p.setPen(QPen(light.darker(120), 1));
            p.setBrush(QColor(0xe4, 0xe7, 0xeb));
            p.drawRoundedRect(QRectF(0.5, 0.5, 49, 19), 9, 9);
            p.setPen(QColor(0xa0, 0xa7, 0xb0));
            p.setFont(font(10, true));
            p.drawText(QRectF(0, 0, 50, 20), Qt::AlignCenter, face);
        });
        save("png", QStringLiteral("swash/%1_disabled.png").arg(face), img);
    }
}

// --- the help area's pictures: at most 212 x 146, they stand centred in the help view ---

// The helicopter from above, nose up, its mast at `c`: rotor disc, cabin, boom, tail rotor.
void topView(QPainter& p, QPointF c, double k, QColor body, bool disc = true)
{
    // Coordinates are relative to the mast at c and scaled by k. The disc has radius 58, the nose
    // reaches y −34 and the boom runs down to y 70, so at k = 1 the view is 116 pixels wide.
    p.save();
    p.translate(c);
    p.scale(k, k);
    if (disc) {
        p.setPen(QPen(QColor(0x9a, 0xa4, 0xb0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 58, 58);
    }
    p.setPen(QPen(body.darker(140), 1.2));
    p.setBrush(body);
    p.drawRect(QRectF(-3, 18, 6, 52));                 // boom
    // Sits to the right of the boom, at x 5 to 8.
    p.drawRoundedRect(QRectF(5, 60, 3, 16), 1, 1);     // tail rotor, seen edge on
    QPainterPath cabin;
    cabin.moveTo(0, -34);
    cabin.cubicTo(14, -34, 16, -10, 14, 10);
    cabin.cubicTo(12, 24, -12, 24, -14, 10);
    cabin.cubicTo(-16, -10, -14, -34, 0, -34);
    p.drawPath(cabin);
    // The canopy is translucent white over the body, so it takes on the body's tint.
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(-8, -30, 16, 14));            // canopy at the nose
    p.restore();
}

// A small "FRONT" mark with an arrow pointing up, to the nose.
void frontMark(QPainter& p, QPointF at)
{
    // A 12-pixel stem rises to `at`, with two short barbs there. The word starts 5 pixels to the
    // right.
    p.setPen(QPen(steel, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at + QPointF(0, 12), at);
    p.drawLine(at, at + QPointF(-3.5, 4));
    p.drawLine(at, at + QPointF(3.5, 4));
    p.setFont(font(9, true));
    p.drawText(QRectF(at.x() + 5, at.y() - 1, 40, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("FRONT"));
}

// Centred and word-wrapped in box. A "\n" in the text forces a line break, which the two-line
// captions rely on.
void caption(QPainter& p, const QRectF& box, const QString& text, QColor colour = ink, int px = 10)
{
    p.setPen(colour);
    p.setFont(font(px, true));
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Two arrows drawn from the midpoint outward, so the heads land at a and b and the shafts meet in
// the middle.
void doubleArrow(QPainter& p, QPointF a, QPointF b, QColor c)
{
    arrow(p, c, (a + b) / 2, a);
    arrow(p, c, (a + b) / 2, b);
}

// A servo badge: a rounded box with its name, turned to stay upright however the plate turns.
void servoBadge(QPainter& p, QPointF at, const QString& name)
{
    // A 22 x 16 accent box centred on `at`, in the painter's current transform. The swashplate
    // pictures pass positions that are already turned, with no rotation set, so the badges come
    // out upright.
    p.setPen(QPen(ink, 1));
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(at.x() - 11, at.y() - 8, 22, 16), 3, 3);
    p.setPen(Qt::white);
    p.setFont(font(9, true));
    p.drawText(QRectF(at.x() - 11, at.y() - 8, 22, 16), Qt::AlignCenter, name);
}

void drawHelpPictures()
{
    // Every help picture below is drawn at this size, except the swashplate plates, which are 140
    // x 140.
    const QSize size(212, 146);

    // IMU orientation: the helicopter from above, the IMU on it with its arrow the way it faces.
    const QList<std::tuple<QString, double, QString>> imus{{QStringLiteral("Imu_froward.png"), 0, QStringLiteral("IMU arrow to the nose")},
                                                          {QStringLiteral("Imu_backward.png"), 180, QStringLiteral("IMU arrow to the tail")},
                                                          {QStringLiteral("Imu_left.png"), -90, QStringLiteral("IMU arrow to the left")},
                                                          {QStringLiteral("Imu_right.png"), 90, QStringLiteral("IMU arrow to the right")}};
    // Four pictures from one drawing: the same top view and FRONT mark each time, with the IMU box
    // turned by the given angle.
    for (const auto& [file, angle, text] : imus) {
        QImage img = canvas(size.width(), size.height());
        paint(img, [&](QPainter& p) {
            topView(p, QPointF(70, 60), 1.0, light);
            frontMark(p, QPointF(140, 10));
            p.save();
            // The box turns about 70, 56, four pixels ahead of the mast at 70, 60. rotate takes
            // degrees clockwise on screen, so 0 keeps the arrow toward the nose, 90 turns it
            // right, −90 left and 180 toward the tail.
            p.translate(70, 56);
            p.rotate(angle);
            p.setPen(QPen(ink, 1.2));
            p.setBrush(steel);
            p.drawRoundedRect(QRectF(-10, -10, 20, 20), 3, 3);
            p.setPen(QPen(accent, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The arrow is drawn pointing up before the turn: a shaft from 6 below the box's
            // centre to 26 above it, with the head at −27.
            p.drawLine(QPointF(0, 6), QPointF(0, -26));
            p.drawPolyline(QPolygonF({QPointF(-6, -19), QPointF(0, -27), QPointF(6, -19)}));
            p.restore();
            caption(p, QRectF(128, 40, 82, 60), text, ink, 11);
        });
        save("png", file, img);
    }

    // Swashplate: the helicopter under the plate, and the plate with its servos for each type.
    QImage back = canvas(size.width(), size.height());
    paint(back, [&](QPainter& p) {
        // At k = 1.15 the dashed disc's radius is 66.7. Centred at 106, 73, it spans y 6.3 to
        // 139.7, inside the 146-pixel height.
        topView(p, QPointF(106, 73), 1.15, QColor(0xe4, 0xe7, 0xeb));
        frontMark(p, QPointF(8, 6));
    });
    // Holds only the helicopter and the FRONT mark; each type's plate below is its own 140 x 140
    // picture.
    save("png", "swashplate/helibackground.png", back);
    // Servo angles are in degrees clockwise from the nose. linked false draws the links dashed and
    // grey, which only H1 uses.
    struct Swash { QString name; QString note; QList<QPair<double, QString>> servos; bool linked; };
    const QList<Swash> types{
        {QStringLiteral("H1"), QStringLiteral("no mixing"), {{-90, QStringLiteral("AIL")}, {0, QStringLiteral("ELE")}, {90, QStringLiteral("PIT")}}, false},
        {QStringLiteral("H3"), QStringLiteral("120\u00b0"), {{-120, QStringLiteral("S1")}, {0, QStringLiteral("S2")}, {120, QStringLiteral("S3")}}, true},
        {QStringLiteral("HR3"), QStringLiteral("120\u00b0 rear"), {{-60, QStringLiteral("S1")}, {60, QStringLiteral("S3")}, {180, QStringLiteral("S4")}}, true},
        {QStringLiteral("H140"), QStringLiteral("140\u00b0"), {{-110, QStringLiteral("S1")}, {0, QStringLiteral("S2")}, {110, QStringLiteral("S3")}}, true},
        {QStringLiteral("HE3"), QStringLiteral("90\u00b0"), {{-90, QStringLiteral("S1")}, {0, QStringLiteral("S2")}, {90, QStringLiteral("S3")}}, true},
        {QStringLiteral("H4"), QStringLiteral("4 servos"), {{-90, QStringLiteral("S1")}, {0, QStringLiteral("S2")}, {90, QStringLiteral("S3")}, {180, QStringLiteral("S4")}}, true}};
    for (const Swash& t : types) {
        QImage img = canvas(140, 140);
        paint(img, [&](QPainter& p) {
            const QPointF c(70, 70);
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(0xc8, 0xce, 0xd6, 230));
            // The plate is a disc of radius 36 with a pale centre of radius 22, where the name and
            // the note go.
            p.drawEllipse(c, 36, 36);                  // the plate
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawEllipse(c, 22, 22);
            for (const auto& [angle, name] : t.servos) {
                // Subtracting 90 turns a nose-up angle into Qt's 3-o'clock angle. Angle 0 becomes
                // −90 degrees, straight up, putting the ball at 70, 34 and the servo at 70, 14.
                // Angle 90 becomes 0 degrees, to the right.
                const double a = (angle - 90) * M_PI / 180;
                const QPointF ball = c + QPointF(36 * std::cos(a), 36 * std::sin(a));
                const QPointF servo = c + QPointF(56 * std::cos(a), 56 * std::sin(a));
                p.setPen(QPen(t.linked ? ink : QColor(0x8a, 0x94, 0xa0), 2, t.linked ? Qt::SolidLine : Qt::DashLine));
                p.drawLine(ball, servo);
                p.setPen(Qt::NoPen);
                p.setBrush(ink);
                p.drawEllipse(ball, 3.5, 3.5);
                // A badge at 70, 14 spans y 6 to 22, inside the 140-pixel canvas.
                servoBadge(p, servo, name);
            }
            // The nose of the plate, so a turn shows.
            p.setPen(QPen(accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // A chevron just inside the plate's top edge, pointing up.
            p.drawPolyline(QPolygonF({c + QPointF(-5, -27), c + QPointF(0, -33), c + QPointF(5, -27)}));
            p.setPen(ink);
            p.setFont(font(13, true));
            p.drawText(QRectF(c.x() - 22, c.y() - 13, 44, 16), Qt::AlignCenter, t.name);
            p.setFont(font(8, true));
            p.drawText(QRectF(c.x() - 22, c.y() + 2, 44, 12), Qt::AlignCenter, t.note);
        });
        // Saved as swashplate/H1.png and so on, one file per entry of types.
        save("png", QStringLiteral("swashplate/%1.png").arg(t.name), img);
    }

    // Flybarless ON and OFF: a head without a flybar that the controller stabilises, and a
    // flybar head that it only mixes for.
    QImage fbl = canvas(size.width(), size.height());
    paint(fbl, [&](QPainter& p) {
        // ON goes on the left at x 53 and OFF on the right at x 159: the centres of the two
        // 106-wide halves. The line at x 106, drawn after the loop, divides them.
        for (const bool on : {true, false}) {
            const double x = on ? 53 : 159;
            p.setPen(Qt::NoPen);
            p.setBrush(on ? accent : steel);
            p.drawRoundedRect(QRectF(x - 22, 4, 44, 18), 9, 9);
            caption(p, QRectF(x - 22, 4, 44, 18), on ? QStringLiteral("ON") : QStringLiteral("OFF"), Qt::white, 11);
            p.setPen(QPen(ink, 1.5));
            p.setBrush(steel);
            // Drawn in order: mast and blades first, then the head over their joint, then the
            // swashplate near the mast's foot.
            p.drawRect(QRectF(x - 2, 46, 4, 44));              // mast
            p.drawRoundedRect(QRectF(x - 46, 48, 92, 5), 2, 2); // blades
            p.setBrush(light);
            p.drawRoundedRect(QRectF(x - 8, 44, 16, 10), 2, 2); // head
            p.drawEllipse(QRectF(x - 14, 78, 28, 7));            // swashplate
            if (on) {
                p.setPen(QPen(accent, 1.6));
                p.setBrush(Qt::NoBrush);
                // The controller box sits under the swashplate, joined to it by a line from y 96
                // to y 86.
                p.drawRoundedRect(QRectF(x - 10, 96, 20, 12), 2, 2); // the controller
                p.drawLine(QPointF(x, 96), QPointF(x, 86));
            } else {
                p.setPen(QPen(ink, 1.5));
                p.drawLine(QPointF(x - 34, 62), QPointF(x + 34, 62)); // flybar
                p.setBrush(steel);
                p.drawRect(QRectF(x - 42, 59, 10, 6));               // paddles
                p.drawRect(QRectF(x + 32, 59, 10, 6));
            }
            caption(p, QRectF(x - 52, 112, 104, 32),
                    on ? QStringLiteral("no flybar:\ncontroller stabilises") : QStringLiteral("flybar head:\nmixing only"), ink, 10);
        }
        p.setPen(QPen(light, 1));
        p.drawLine(QPointF(106, 8), QPointF(106, 140));
    });
    save("png", "flybarlessSwitch.png", fbl);

    // Front/back and left/right: the two axes the gains act on.
    QImage fblr = canvas(size.width(), size.height());
    paint(fblr, [&](QPainter& p) {
        topView(p, QPointF(106, 70), 1.0, light);
        // The front/back arrow runs the full height at x 106 in accent, matching the ELEV caption.
        // The left/right arrow runs at y 60 in blue, matching AILE.
        doubleArrow(p, QPointF(106, 4), QPointF(106, 138), accent);
        doubleArrow(p, QPointF(34, 60), QPointF(178, 60), QColor(0x2a, 0x7c, 0xf0));
        caption(p, QRectF(112, 4, 98, 26), QStringLiteral("ELEV\nfront / back"), accent, 10);
        caption(p, QRectF(0, 66, 60, 26), QStringLiteral("AILE\nleft / right"), QColor(0x2a, 0x7c, 0xf0), 10);
    });
    save("png", "fblr.png", fblr);

    // Engine control: the throttle servo's three taught positions, and the speed sensor.
    QImage engine = canvas(size.width(), size.height());
    paint(engine, [&](QPainter& p) {
        const QPointF pivot(66, 96);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(steel);
        p.drawRoundedRect(QRectF(40, 92, 52, 30), 3, 3); // servo body
        // Angles are in degrees counter-clockwise from 3 o'clock. The arm is shown at MAX, 40
        // degrees, and only that line and its caption are in accent.
        const QList<QPair<double, QString>> positions{{150, QStringLiteral("STOP")}, {100, QStringLiteral("IDLE")}, {40, QStringLiteral("MAX")}};
        for (const auto& [deg, name] : positions) {
            const double a = deg * M_PI / 180;
            // y is subtracted because screen y grows downward. At 40 degrees the tip is at 66 +
            // 39.8, 96 − 33.4, about 105.8, 62.6, with its caption centred just above it.
            const QPointF tip = pivot + QPointF(52 * std::cos(a), -52 * std::sin(a));
            p.setPen(QPen(deg == 40 ? accent : QColor(0x8a, 0x94, 0xa0), 2, Qt::DashLine));
            p.drawLine(pivot, tip);
            caption(p, QRectF(tip.x() - 20, tip.y() - 16, 40, 14), name, deg == 40 ? accent : ink, 10);
        }
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        // The solid arm lies along the MAX line, 44 pixels long against the dashed lines' 52.
        p.drawLine(pivot, pivot + QPointF(44 * std::cos(40 * M_PI / 180), -44 * std::sin(40 * M_PI / 180)));
        p.setBrush(ink);
        p.drawEllipse(pivot, 4, 4);
        caption(p, QRectF(26, 124, 80, 20), QStringLiteral("throttle servo"), ink, 10);
        // The fan with its magnet passing the sensor, and the pulses it gives.
        const QPointF fan(160, 60);
        p.setPen(QPen(ink, 1.4));
        p.setBrush(light);
        p.drawEllipse(fan, 26, 26);
        p.setBrush(QColor(0xe0, 0x2a, 0x2a));
        // The magnet sits on the fan's top edge, at y 34 to 41, with the sensor just above it at y
        // 14 to 28.
        p.drawRect(QRectF(fan.x() - 4, fan.y() - 26, 8, 7)); // magnet
        p.setBrush(steel);
        p.drawRoundedRect(QRectF(fan.x() - 5, fan.y() - 46, 10, 14), 2, 2); // sensor
        p.setPen(QPen(accent, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath pulses;
        // Four square pulses, each 5 wide and 12 high, starting at x 126, 144, 162 and 180 on a
        // baseline at y 108 that runs from x 122 to 200.
        pulses.moveTo(122, 108);
        for (int i = 0; i < 4; ++i) {
            const double x = 126 + i * 18;
            pulses.lineTo(x, 108);
            pulses.lineTo(x, 96);
            pulses.lineTo(x + 5, 96);
            pulses.lineTo(x + 5, 108);
        }
        pulses.lineTo(200, 108);
        p.drawPath(pulses);
        caption(p, QRectF(118, 114, 92, 30), QStringLiteral("speed sensor:\none pulse a turn"), ink, 10);
    });
    save("png", "engineControl.png", engine);

    // The control-mode switch and the mode each of its positions selects.
    QImage mode = canvas(size.width(), size.height());
    paint(mode, [&](QPainter& p) {
        p.setPen(QPen(steel.darker(130), 1));
        p.setBrush(light);
        p.drawRoundedRect(QRectF(14, 50, 48, 46), 6, 6);
        p.setBrush(steel);
        p.drawEllipse(QPointF(38, 73), 6, 6);
        p.setPen(QPen(steel, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 73), QPointF(64, 73));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(66, 73), 5, 5);
        p.setFont(font(9, true));
        p.setPen(ink);
        p.drawText(QRectF(4, 102, 70, 30), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("channel 4 switch"));
        // Five rows from the top, following the stick values beside them from +800 down to −800.
        // Only ATTITUDE, the 0 row, is lit in blue.
        const QList<std::tuple<QString, QString, bool>> rows{{QStringLiteral("MANUAL"), QStringLiteral("+800"), false},
                                                            {QStringLiteral("Fail-Safe"), QStringLiteral("+400"), false},
                                                            {QStringLiteral("ATTITUDE"), QStringLiteral("0"), true},
                                                            {QStringLiteral("Fail-Safe"), QStringLiteral("-400"), false},
                                                            {QStringLiteral("AUTO"), QStringLiteral("-800"), false}};
        for (int i = 0; i < rows.size(); ++i) {
            const auto& [name, value, lit] = rows[i];
            // Rows are 22 high, one every 27 pixels, at y 8, 35, 62, 89 and 116. The last ends at
            // 138, inside the 146-pixel height.
            const QRectF box(96, 8 + i * 27, 76, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(lit ? QColor(0, 85, 255) : QColor(143, 136, 141));
            p.drawRoundedRect(box, 3, 3);
            caption(p, box, name, Qt::white, 10);
            caption(p, QRectF(174, box.y(), 36, 22), value, ink, 9);
        }
        p.setPen(QPen(accent, 1.4, Qt::DashLine));
        // The dashed lead at y 73 runs from the lever's knob to the middle row, whose box spans y
        // 62 to 84 with its centre at 73.
        p.drawLine(QPointF(72, 73), QPointF(94, 73));
    });
    save("png", "remoteMode.png", mode);

    // Stick calibration: both sticks, each to all its ends, then back to the centre.
    QImage cal = canvas(size.width(), size.height());
    paint(cal, [&](QPainter& p) {
        p.setPen(QPen(steel.darker(130), 1.2));
        p.setBrush(light);
        p.drawRoundedRect(QRectF(6, 14, 200, 96), 12, 12);
        p.setPen(QPen(steel, 2));
        p.drawLine(QPointF(172, 14), QPointF(190, 0)); // antenna
        // Two sticks, left and right, each in a 68-pixel square with an arrow 30 pixels out to
        // each of its four ends.
        for (const double x : {58.0, 154.0}) {
            const QPointF c(x, 62);
            p.setPen(QPen(steel, 1.2));
            p.setBrush(paper);
            p.drawRect(QRectF(c.x() - 34, c.y() - 34, 68, 68));
            for (const QPointF& d : {QPointF(0, -30), QPointF(0, 30), QPointF(-30, 0), QPointF(30, 0)})
                arrow(p, accent, c, c + d);
            p.setPen(QPen(ink, 1));
            p.setBrush(ink);
            p.drawEllipse(c, 5, 5);
        }
        caption(p, QRectF(0, 112, 212, 32), QStringLiteral("START, every stick to all its ends,\nsticks back to centre, FINISH"), ink, 10);
    });
    save("png", "calibration.png", cal);

    // The gimbal from behind: the camera rolled, its centre, and the two travel ends.
    QImage gimbal = canvas(size.width(), size.height());
    paint(gimbal, [&](QPainter& p) {
        const QPointF pivot(106, 36);
        const QList<std::tuple<double, QString, QColor>> lines{{-35, QStringLiteral("MIN"), QColor(0x8a, 0x94, 0xa0)},
                                                               {0, QStringLiteral("Center"), accent},
                                                               {35, QStringLiteral("MAX"), QColor(0x8a, 0x94, 0xa0)}};
        for (const auto& [deg, name, colour] : lines) {
            // Adding 90 makes 0 degrees point straight down from the pivot, so Center's tip is at
            // 106, 122. −35 becomes 55 degrees, with its tip near 155.3, 106.4 (MIN); 35 becomes
            // 125 degrees, near 56.7, 106.4 (MAX).
            const double a = (deg + 90) * M_PI / 180;
            const QPointF tip = pivot + QPointF(86 * std::cos(a), 86 * std::sin(a));
            p.setPen(QPen(colour, 1.6, Qt::DashLine));
            p.drawLine(pivot, tip);
            caption(p, QRectF(tip.x() - 26, tip.y() - 2, 52, 14), name, deg == 0 ? accent : ink, 10);
        }
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(70, 22), QPointF(142, 22)); // the helicopter's skid mount
        p.drawLine(pivot, QPointF(106, 22));
        p.save();
        p.translate(pivot);
        // A negative angle turns counter-clockwise on screen, drawing the camera rolled 14
        // degrees.
        p.rotate(-14);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(light);
        p.drawRoundedRect(QRectF(-24, 12, 48, 32), 4, 4); // camera from behind
        p.setBrush(steel);
        p.drawEllipse(QPointF(0, 28), 8, 8);
        p.drawLine(QPointF(0, 0), QPointF(0, 12));
        p.restore();
        p.setPen(QPen(QColor(0x2a, 0x7c, 0xf0), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // 215 through 325 degrees is the lower part of a circle of radius 58 around the pivot,
        // passing under the camera.
        p.drawArc(QRectF(pivot.x() - 58, pivot.y() - 58, 116, 116), 215 * 16, 110 * 16);
        caption(p, QRectF(0, 2, 64, 14), QStringLiteral("roll"), QColor(0x2a, 0x7c, 0xf0), 10);
    });
    save("png", "gimbalRoll.png", gimbal);
}

void writeQrc()
{
    // Written beside the prefix directories, so each listed path, such as
    // "png/Resources/frame/title.png", resolves relative to pictures.qrc.
    QFile qrc(s_out + QStringLiteral("/pictures.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the resource file");
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n";
    // Writes one qresource per prefix, in this order. Each save and saveAs here uses one of these
    // three prefixes; an entry with any other prefix would go unlisted.
    for (const QString& prefix : {QStringLiteral("png"), QStringLiteral("background"), QStringLiteral("images")}) {
        out << "<qresource prefix=\"/" << prefix << "\">\n";
        for (const QString& entry : s_written) {
            // No alias contains '|', so parts[0] is the prefix and parts[1] the whole alias.
            const QStringList parts = entry.split(QLatin1Char('|'));
            // Each prefix scans the whole list, so within a prefix the files keep the order they
            // were first saved in. Aliases are written unescaped; the names used here hold only
            // letters, digits, '/', '_' and '.'.
            if (parts[0] == prefix)
                out << "  <file alias=\"" << parts[1] << "\">" << prefix << "/" << parts[1] << "</file>\n";
        }
        out << "</qresource>\n";
    }
    out << "</RCC>\n";
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QGuiApplication is created, so the program runs without a display. The
    // application object is still needed because QPainter draws text through the font system.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is created, because QGuiApplication removes Qt's own options
    // from argc and argv. argv[1] is then the first remaining argument.
    if (argc < 2)
        qFatal("usage: genpictures OUTPUT_DIR");
    // fromLocal8Bit reads the path in the system's local encoding.
    s_out = QString::fromLocal8Bit(argv[1]);

    // Splash: the helicopter over a dusk sky, the product's name, the SKIP button's pictures.
    QImage splash = canvas(510, 320);
    paint(splash, [&](QPainter& p) {
        QLinearGradient sky(0, 0, 0, 320);
        sky.setColorAt(0, QColor(0x14, 0x1c, 0x28));
        sky.setColorAt(0.7, QColor(0x2e, 0x3d, 0x52));
        sky.setColorAt(1, QColor(0x8a, 0x5a, 0x2a));
        p.fillRect(splash.rect(), sky);
        // Body and rotor in the same near-black make a silhouette against the sky. The 260 x 130
        // box scales the design by 1.3.
        helicopter(p, QRectF(230, 40, 260, 130), QColor(0x0e, 0x12, 0x18), QColor(0x0e, 0x12, 0x18));
        p.setPen(accent);
        p.setFont(font(46, true));
        p.drawText(QRectF(30, 150, 450, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZOR ONE"));
        p.setPen(paper);
        p.setFont(font(16));
        p.drawText(QRectF(32, 205, 450, 24), Qt::AlignLeft, QStringLiteral("Flybarless controller configuration"));
        p.setPen(light);
        p.setFont(font(12));
        p.drawText(QRectF(32, 280, 300, 20), Qt::AlignLeft, QStringLiteral("Looking for the controller..."));
    });
    save("background", "splash_background.png", splash);
    // Produces two pictures, skip_normal.png and skip_focus.png, under the "background" prefix.
    // Focus adds an accent edge and a translucent accent fill.
    for (const bool focus : {false, true}) {
        QImage skip = canvas(91, 23);
        paint(skip, [&](QPainter& p) {
            p.setPen(QPen(focus ? accent : light, 1.2));
            p.setBrush(focus ? QColor(0xf0, 0x8c, 0x00, 60) : QColor(255, 255, 255, 25));
            p.drawRoundedRect(QRectF(0.5, 0.5, 90, 22), 4, 4);
            p.setPen(focus ? Qt::white : paper);
            p.setFont(font(12, true));
            p.drawText(QRectF(0, 0, 91, 23), Qt::AlignCenter, QStringLiteral("SKIP  \u25B8"));
        });
        save("background", focus ? "skip_focus.png" : "skip_normal.png", skip);
    }

    // Window frame.
    save("png", "frame/title.png", verticalGradient(700, 30, QColor(0x35, 0x40, 0x4e), slate));
    // Some names end in ".PNG". The alias keeps the case as given, and resource paths are matched
    // case-sensitively, so a lookup must use the same case.
    save("png", "frame/toolbar_background.PNG", verticalGradient(700, 35, steel, QColor(0x2f, 0x39, 0x46)));
    save("png", "frame/status_background.png", verticalGradient(700, 30, QColor(0x55, 0x5d, 0x68), QColor(0x3a, 0x41, 0x4b)));
    save("png", "frame/background.png", verticalGradient(700, 405, QColor(0xda, 0xda, 0xda), QColor(0xcc, 0xcf, 0xd3)));
    save("png", "frame/page_background.PNG", verticalGradient(370, 396, paper, QColor(0xe2, 0xe5, 0xe9)));
    save("png", "frame/image_background.png", verticalGradient(221, 166, QColor(0xf7, 0xf8, 0xfa), light));
    save("png", "frame/help_background.png", verticalGradient(222, 222, QColor(0xf7, 0xf8, 0xfa), paper));
    save("png", "frame/menuPanel_background.PNG", verticalGradient(85, 369, QColor(0x34, 0x3e, 0x4b), ink));
    save("png", "frame/v_slice.png", verticalGradient(6, 396, QColor(0xb8, 0xbe, 0xc6), QColor(0xa0, 0xa7, 0xb0)));
    save("png", "frame/h_slice.png", verticalGradient(221, 6, QColor(0xb8, 0xbe, 0xc6), QColor(0xa0, 0xa7, 0xb0)));
    // A 96 x 24 picture: the helicopter at scale 0.2 in the left 40 pixels, and the word starting
    // at x 42.
    QImage logo = canvas(96, 24);
    paint(logo, [&](QPainter& p) {
        helicopter(p, QRectF(0, 2, 40, 20), accent, accent);
        p.setPen(paper);
        p.setFont(font(15, true));
        p.drawText(QRectF(42, 0, 54, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZOR"));
    });
    save("png", "frame/Logo.png", logo);

    // Close (a cross) and minimise (a bar): normal, focus (accent), disabled (gray).
    const QList<QPair<QString, QColor>> states{{"Normal", light}, {"Focus", accent}, {"Disable", QColor(110, 116, 124)}};
    // Three states times two buttons, giving names such as frame/CloseBtn_Focus.PNG and
    // frame/MinBtn_Disable.PNG.
    for (const auto& [state, colour] : states) {
        QImage close = canvas(9, 9);
        paint(close, [&](QPainter& p) {
            p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(1, 1), QPointF(8, 8));
            p.drawLine(QPointF(8, 1), QPointF(1, 8));
        });
        save("png", "frame/CloseBtn_" + state + ".PNG", close);
        QImage min = canvas(11, 9);
        // The minimise bar is 9 x 2 at y 6 in an 11 x 9 canvas.
        paint(min, [&](QPainter& p) { p.fillRect(QRectF(1, 6, 9, 2), colour); });
        save("png", "frame/MinBtn_" + state + ".PNG", min);
    }

    // TOOL and ABOUT: a flat button face.
    for (const QString& state : {QStringLiteral("normal"), QStringLiteral("focus"), QStringLiteral("press"), QStringLiteral("disabled")}) {
        // A 61 x 23 face with no text; each state changes only the fill and the edge.
        QImage face = canvas(61, 23);
        paint(face, [&](QPainter& p) {
            QColor fill(255, 255, 255, 20);
            QColor edge(255, 255, 255, 70);
            // The comma operator sets both fill and edge in one statement. "normal" keeps the
            // defaults.
            if (state == QLatin1String("focus"))
                fill = QColor(0xf0, 0x8c, 0x00, 70), edge = accent;
            else if (state == QLatin1String("press"))
                fill = QColor(0, 0, 0, 90), edge = accent;
            else if (state == QLatin1String("disabled"))
                fill = QColor(0, 0, 0, 40), edge = QColor(255, 255, 255, 30);
            p.setPen(QPen(edge, 1));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, 60, 22), 3, 3);
        });
        save("png", "frame/tool_btn_" + state + ".png", face);
    }

    // Toolbar pictures in each state.
    for (const QString& icon : {QStringLiteral("save"), QStringLiteral("load"), QStringLiteral("wizard")})
        for (const QString& state : {QStringLiteral("normal"), QStringLiteral("focus"), QStringLiteral("press"), QStringLiteral("checked"), QStringLiteral("disable")})
            save("png", "toolbar/" + icon + "_btn_" + state + ".PNG", toolbarPicture(icon, state));
    // write and read are named with "disabled" and ".png", the others with "disable" and ".PNG".
    // toolbarPicture greys both spellings of the disabled state alike.
    for (const QString& icon : {QStringLiteral("write"), QStringLiteral("read")})
        for (const QString& state : {QStringLiteral("normal"), QStringLiteral("focus"), QStringLiteral("press"), QStringLiteral("checked"), QStringLiteral("disabled")})
            save("png", "toolbar/" + icon + "_btn_" + state + ".png", toolbarPicture(icon, state));

    // Menu scroll buttons: a chevron up or down.
    for (const bool up : {true, false}) {
        // Two directions times three states make six pictures, each drawn over a fresh 85 x 14
        // gradient.
        for (const QString& state : {QStringLiteral("normal"), QStringLiteral("focus"), QStringLiteral("disabled")}) {
            QImage img = verticalGradient(85, 14, QColor(0x46, 0x52, 0x61), QColor(0x34, 0x3e, 0x4b));
            paint(img, [&](QPainter& p) {
                const QColor c = state == QLatin1String("focus") ? accent : state == QLatin1String("disabled") ? QColor(100, 106, 114) : paper;
                p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                // Up puts the apex at y 4, above the ends at y 10; down swaps them. The chevron is
                // centred at x 42.5 of 85.
                const double y0 = up ? 10 : 4, y1 = up ? 4 : 10;
                p.drawPolyline(QPolygonF({QPointF(36, y0), QPointF(42.5, y1), QPointF(49, y0)}));
            });
            // Produces names such as frame/menu_scroll_up_focus.PNG.
            save("png", QStringLiteral("frame/menu_scroll_%1_%2.PNG").arg(up ? "up" : "down", state), img);
        }
    }

    // Menu entries: the tile, the caption strip, the highlight flag, the ten icons.
    QImage tile = canvas(85, 62);
    paint(tile, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, 62);
        g.setColorAt(0, QColor(0x3c, 0x48, 0x57));
        g.setColorAt(1, QColor(0x2a, 0x33, 0x3e));
        p.fillRect(tile.rect(), g);
        p.setPen(QColor(0x1a, 0x20, 0x28));
        // A dark line along the tile's bottom row, y 61 of 62.
        p.drawLine(0, 61, 85, 61);
    });
    save("png", "frame/menuBtn_background.png", tile);
    save("png", "frame/menuBtn_caption_background.png", verticalGradient(85, 16, QColor(0x24, 0x2c, 0x36), QColor(0x1c, 0x22, 0x2a)));
    // The canvas is 6 wide but only x 0..4 is filled, leaving two transparent columns on the
    // right.
    QImage flag = canvas(6, 40);
    paint(flag, [&](QPainter& p) { p.fillRect(QRectF(0, 0, 4, 40), accent); });
    save("png", "frame/Menu_highlight_flag.png", flag);
    // These helpers only add to s_written. Their order sets the order of the entries in
    // pictures.qrc, and all of them must run before writeQrc.
    drawMenuIcons();
    drawPagePictures();
    drawRadioPictures();
    drawFlightPagePictures();
    drawCheckPictures();
    drawHelpPictures();

    // Status lamps.
    save("png", "masterLED_red.png", lamp(QColor(0xe0, 0x2a, 0x2a), true));
    // The gray variants are the same colours drawn unlit. Green has no gray variant.
    save("png", "masterLED_red_gray.png", lamp(QColor(0xe0, 0x2a, 0x2a), false));
    save("png", "masterLED_green.png", lamp(QColor(0x2c, 0xc8, 0x3c), true));
    save("png", "masterLED_blue.png", lamp(QColor(0x2a, 0x7c, 0xf0), true));
    save("png", "masterLED_blue_gray.png", lamp(QColor(0x2a, 0x7c, 0xf0), false));

    // Writes the whole icon theme tree as well as the four sizes recorded for the resource file.
    saveProgramIcons();

    // Runs last, so s_written holds every picture saved above.
    writeQrc();
    return 0;
}
