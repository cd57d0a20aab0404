/*
 * Draws item-kind icons in code: each picture number is drawn on a 32-unit grid as a rounded
 * square in its family's colour with a white glyph on top. familyOf groups picture numbers into
 * families, colourOf picks the fill, drawGlyph adds the symbol, and render combines them on a
 * transparent pixmap. kindIcon bundles renders at 16, 24, 32 and 48 pixels into one QIcon and
 * keeps each built icon in a static cache by picture number, so each picture is rendered once.
 * copyItemIcon builds its own fixed icon once.
 */
#include "editor/kind_icons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zerol {
namespace {

using namespace Qt::StringLiterals;

// Every picture is drawn on a 32 x 32 grid and scaled to the sizes asked.
constexpr int Grid = 32;

// A family decides only the background colour and the outline style.
enum class Family { Question, Text, Block, Control, Advanced, Empty };

// Any number not listed, including ones drawGlyph has no case for, falls into Question.
Family familyOf(int picture) {
    switch (picture) {
    case 0:
        return Family::Empty;
    case 1:
    case 28:
        return Family::Text;
    case 22:
    case 23:
    case 26:
    case 30:
        return Family::Block;
    case 18:
    case 21:
    case 31:
        return Family::Control;
    case 32:
    case 33:
    case 34:
        return Family::Advanced;
    default:
        return Family::Question;
    }
}

// The trailing return is reached only for a value outside the enum.
QColor colourOf(Family f) {
    switch (f) {
    case Family::Question:
        return QColor(0x2f, 0x6d, 0xb5);
    case Family::Text:
        return QColor(0x4f, 0x77, 0x5a);
    case Family::Block:
        return QColor(0xd0, 0x76, 0x1c);
    case Family::Control:
        return QColor(0x7b, 0x4f, 0xa0);
    case Family::Advanced:
        return QColor(0x17, 0x87, 0x7d);
    case Family::Empty:
        return QColor(0x8a, 0x8a, 0x8a);
    }
    return Qt::gray;
}

// pixel is in grid units because the painter is already scaled, so size 15 at a 16 px icon becomes
// 7.5 device pixels. Text is centred in r, which is the whole grid by default.
void label(QPainter& p, const QString& text, int pixel, QRectF r = QRectF(0, 0, Grid, Grid)) {
    QFont f(u"DejaVu Sans"_s);
    f.setPixelSize(pixel);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

// Draws count horizontal lines starting at top, step apart: count 3, top 10 and step 6 give y 10,
// 16 and 22, from x 8 to 24.
void lines(QPainter& p, int count, qreal top, qreal step, qreal left = 8, qreal right = 24) {
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

void drawGlyph(QPainter& p, int picture) {
    // Every glyph starts with a white, round-capped pen 2.4 units wide and no fill; cases that
    // fill set the brush themselves.
    const QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (picture) {
    case 0:
        // No glyph, so only the dashed frame from render shows.
        break;
    case 1:
        lines(p, 3, 10, 6);
        break; // text display
    case 2:    // single choice: a radio button and its caption
        p.drawEllipse(QPointF(10, 16), 4.5, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10, 16), 1.8, 1.8);
        p.drawLine(QPointF(18, 16), QPointF(25, 16));
        break;
    case 3: // multiple choice: a ticked box
        p.drawRect(QRectF(6, 11.5, 9, 9));
        p.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(10.5, 18.5), QPointF(14, 13)}));
        p.drawLine(QPointF(18, 16), QPointF(25, 16));
        break;
    case 4:
        label(p, u"12"_s, 15);
        break;
    case 5: // short text: a text field
        p.drawRect(QRectF(5.5, 11, 21, 10));
        p.drawLine(QPointF(9, 14), QPointF(9, 18));
        break;
    case 6:
        label(p, QString(QChar(0x03a3)), 19);
        break; // constant sum
    case 7:    // rank: 1, 2, 3 one under another
        label(p, u"1"_s, 9, QRectF(4, 4, 10, 9));
        label(p, u"2"_s, 9, QRectF(4, 11.5, 10, 9));
        label(p, u"3"_s, 9, QRectF(4, 19, 10, 9));
        // Draws the lines beside the three numbers, at y 8.5, 16 and 23.5.
        lines(p, 3, 8.5, 7.5, 15, 26);
        break;
    case 8: // long text: a box of lines
        p.drawRect(QRectF(6, 6, 20, 20));
        lines(p, 3, 11, 5, 10, 22);
        break;
    case 9: // horizontal scale: points in a row
        // Five dots at x 6, 11, 16, 21 and 26; only the fourth (i == 3) is filled.
        for (int i = 0; i < 5; ++i) {
            p.setBrush(i == 3 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            p.drawEllipse(QPointF(6 + i * 5, 16), 1.8, 1.8);
        }
        break;
    case 11: // slider
        p.drawLine(QPointF(5, 16), QPointF(27, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 10, 4, 12));
        break;
    case 12:
        label(p, QString(QChar(0x00b1)), 20);
        break;
    case 13: // cascade: steps
        p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(12, 24), QPointF(12, 17), QPointF(19, 17),
                                  QPointF(19, 10), QPointF(26, 10)}));
        break;
    case 14: // sort: up and down arrows
        p.drawLine(QPointF(11, 7), QPointF(11, 25));
        p.drawPolyline(QPolygonF({QPointF(7, 11), QPointF(11, 7), QPointF(15, 11)}));
        p.drawLine(QPointF(21, 7), QPointF(21, 25));
        p.drawPolyline(QPolygonF({QPointF(17, 21), QPointF(21, 25), QPointF(25, 21)}));
        break;
    case 15:
    case 16:
    case 17: // grids: a table
        p.drawRect(QRectF(6, 7, 20, 18));
        p.drawLine(QPointF(6, 13), QPointF(26, 13));
        p.drawLine(QPointF(6, 19), QPointF(26, 19));
        p.drawLine(QPointF(13, 7), QPointF(13, 25));
        // Picture 15 gets one column divider, while 16 and 17 get a second at x 19.5.
        if (picture != 15) p.drawLine(QPointF(19.5, 7), QPointF(19.5, 25));
        break;
    case 18:
        label(p, u"x="_s, 14);
        break;
    case 19: // user defined form: a field and a tick box
        p.drawRect(QRectF(6, 7, 20, 18));
        p.drawLine(QPointF(10, 13), QPointF(22, 13));
        p.drawRect(QRectF(10, 17, 4, 4));
        p.drawLine(QPointF(17, 19), QPointF(22, 19));
        break;
    case 21: { // jump: an arrow over something
        QPainterPath path(QPointF(6, 22));
        path.cubicTo(QPointF(8, 8), QPointF(20, 8), QPointF(24, 18));
        p.drawPath(path);
        p.drawPolyline(QPolygonF({QPointF(19, 17), QPointF(24, 19), QPointF(26, 13)}));
        break;
    }
    case 22:
        label(p, u"IF"_s, 14);
        break;
    case 23: { // loop: a circular arrow
        // Qt angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 290
        // counter-clockwise, leaving a gap where the arrow head is drawn.
        p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(21, 6.5), QPointF(23.5, 11), QPointF(18.5, 12)}));
        break;
    }
    case 26: // page: a sheet with a folded corner
        p.drawPolygon(QPolygonF(
            {QPointF(8, 5), QPointF(19, 5), QPointF(25, 11), QPointF(25, 27), QPointF(8, 27)}));
        p.drawPolyline(QPolygonF({QPointF(19, 5), QPointF(19, 11), QPointF(25, 11)}));
        break;
    case 28:
        label(p, QString(QChar(0x00a7)), 20);
        break; // section
    case 30:   // block end: a closing bracket
        p.drawPolyline(
            QPolygonF({QPointF(12, 7), QPointF(20, 7), QPointF(20, 25), QPointF(12, 25)}));
        break;
    case 31: { // quota check: a pie
        p.drawEllipse(QRectF(7, 7, 18, 18));
        p.setBrush(Qt::white);
        // The pie starts at 12 o'clock (90 degrees) and, being negative, spans 110 degrees
        // clockwise, filled white over the outlined circle.
        p.drawPie(QRectF(7, 7, 18, 18), 90 * 16, -110 * 16);
        break;
    }
    case 32: // trade-off: a balance
        p.drawLine(QPointF(16, 7), QPointF(16, 24));
        p.drawLine(QPointF(7, 11), QPointF(25, 11));
        p.drawLine(QPointF(11, 25), QPointF(21, 25));
        // Start 180 and span 180 draw the lower half of each small ellipse, as the two pans.
        p.drawArc(QRectF(5, 12, 8, 6), 180 * 16, 180 * 16);
        p.drawArc(QRectF(19, 12, 8, 6), 180 * 16, 180 * 16);
        break;
    case 33:
        label(p, u"AHP"_s, 10);
        break;
    case 34: // reaction time: a clock
        p.drawEllipse(QRectF(7, 7, 18, 18));
        p.drawPolyline(QPolygonF({QPointF(16, 10), QPointF(16, 16), QPointF(20, 19)}));
        break;
    case 51: // file
        p.drawPolygon(QPolygonF(
            {QPointF(9, 6), QPointF(19, 6), QPointF(24, 11), QPointF(24, 26), QPointF(9, 26)}));
        break;
    case 52:
        label(p, u"Tel"_s, 11);
        break;
    case 53:
        label(p, u"@"_s, 18);
        break;
    case 54:
        label(p, u"www"_s, 9);
        break;
    case 55: // colour pick: three swatches
        // The three swatches are filled with fixed colours, and the outline stays white.
        p.setBrush(QColor(0xff, 0xd2, 0x4a));
        p.drawRect(QRectF(6, 9, 6, 14));
        p.setBrush(QColor(0x7f, 0xe0, 0x8a));
        p.drawRect(QRectF(13, 9, 6, 14));
        p.setBrush(QColor(0xff, 0x8a, 0x8a));
        p.drawRect(QRectF(20, 9, 6, 14));
        break;
    case 56: // date pick: a calendar sheet
        p.drawRect(QRectF(7, 9, 18, 16));
        p.drawLine(QPointF(7, 14), QPointF(25, 14));
        p.drawLine(QPointF(12, 6), QPointF(12, 10));
        p.drawLine(QPointF(20, 6), QPointF(20, 10));
        break;
    default:
        // Any number without a case shows a question mark.
        label(p, u"?"_s, 18);
        break;
    }
}

QPixmap render(int picture, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the 32-unit grid to the pixmap, for example by 0.75 for 24 px, so every coordinate
    // below is in grid units.
    p.scale(qreal(size) / Grid, qreal(size) / Grid);
    const Family f = familyOf(picture);
    const QColor c = colourOf(f);
    // Empty gets a dashed outline with no fill; every other family is filled with its colour and
    // outlined by the darker(130) shade.
    if (f == Family::Empty) {
        p.setPen(QPen(c, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
    } else {
        p.setPen(QPen(c.darker(130), 1));
        p.setBrush(c);
    }
    // The 1.5-unit inset leaves a 29-unit square with corners of radius 6, and the glyph is drawn
    // over it next.
    p.drawRoundedRect(QRectF(1.5, 1.5, Grid - 3, Grid - 3), 6, 6);
    drawGlyph(p, picture);
    return pm;
}

} // namespace

QIcon kindIcon(int picture) {
    // Built icons stay in this cache for the life of the program, keyed by picture number.
    static QHash<int, QIcon> cache;
    auto it = cache.find(picture);
    if (it != cache.end()) return *it;
    QIcon icon;
    // The four pixmaps let QIcon choose the size that best fits each request.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(render(picture, size));
    cache.insert(picture, icon);
    return icon;
}

QIcon copyItemIcon() {
    // The static initialiser builds the icon on the first call only.
    static const QIcon icon = [] {
        QIcon result;
        for (int size : {16, 24, 32, 48}) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(qreal(size) / Grid, qreal(size) / Grid);
            const QColor c = colourOf(Family::Question);
            p.setPen(QPen(c.darker(130), 1));
            p.setBrush(c.lighter(150));
            // Two overlapping rounded squares: the back one in lighter(150), the front one shifted
            // 8 units in the family colour, with a white plus centred at (20, 20).
            p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(10, 10, 20, 20), 4, 4);
            p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(20, 15), QPointF(20, 25));
            p.drawLine(QPointF(15, 20), QPointF(25, 20));
            result.addPixmap(pm);
        }
        return result;
    }();
    return icon;
}

} // namespace zerol
