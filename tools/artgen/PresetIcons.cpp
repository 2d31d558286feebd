// One icon per preset of the catalogue, drawn from its profile: the
// category's colour and glyph, the output extension, and the frame size when
// the preset fixes one. Called by main() with the catalogue's source folder.
#include "Canvas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <cstdio>

namespace {
// Every preset icon is drawn on a 120-pixel square, and the layout in presetIcon is measured
// against this size.
constexpr int kSide = 120;

enum class Kind { Video, Audio, Device, Web, Other };

// The comparisons are exact and case-sensitive. Each kind accepts either its English folder name
// or the other spelling given beside it, and any other name, including an empty one, falls to
// Other.
Kind kindOf(const QString& category)
{
    if (category == QLatin1String("Video") || category == QString::fromUtf8("视频"))
        return Kind::Video;
    if (category == QLatin1String("Audio") || category == QString::fromUtf8("音频"))
        return Kind::Audio;
    if (category == QLatin1String("Devices") || category == QString::fromUtf8("设备"))
        return Kind::Device;
    if (category == QLatin1String("Web") || category == QString::fromUtf8("网络"))
        return Kind::Web;
    return Kind::Other;
}

QColor tint(Kind kind)
{
    switch (kind) {
    case Kind::Video:
        return QColor(58, 110, 196);
    case Kind::Audio:
        return QColor(232, 112, 32);
    case Kind::Device:
        return QColor(46, 150, 100);
    case Kind::Web:
        return QColor(128, 76, 190);
    case Kind::Other:
        return QColor(110, 116, 126);
    }
    // Reached only if kind holds a value outside the enum, because every listed case returns.
    return Qt::gray;
}

// The default part of a profile value ("1920x1080, {...}" gives "1920x1080").
QString profileDefault(const QString& text, const QString& key)
{
    // The pattern is anchored at a line start under the multiline option, and the key is escaped
    // so its characters match literally. The capture stops at the first comma, CR, LF or brace.
    // Given "s=1920x1080, {...}" the result is "1920x1080". The key "s" does not match a "size="
    // line, and when no line matches, the empty capture yields an empty string.
    const QRegularExpression line(QStringLiteral("^%1=([^,\\r\\n{]*)").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1).trimmed();
}

QString sizeLabel(const QString& size)
{
    // Traced examples: "1280x720" gives 720p; "1080x1920" gives 1080p, because the smaller side
    // counts; "3840x2160" gives 4K; "640x640" stays "640x640". An input without exactly one 'x',
    // or with a part that is non-numeric or not positive, yields an empty label.
    const QStringList parts = size.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return {};
    const int w = parts[0].toInt(), h = parts[1].toInt();
    if (w <= 0 || h <= 0)
        return {};
    if (w == h)
        return QStringLiteral("%1x%2").arg(w).arg(h);
    const int lines = std::min(w, h);
    if (lines >= 2160)
        return QStringLiteral("4K");
    return QStringLiteral("%1p").arg(lines);
}

void drawGlyph(QPainter& p, Kind kind, const QRectF& box)
{
    // The glyph is drawn about the box centre through a translation, and save/restore hands the
    // caller back its transform, pen and brush. Video and Other share the screen-and-play glyph.
    p.save();
    p.translate(box.center());
    p.setPen(roundPen(Qt::white, 5));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Video:
    case Kind::Other: {
        p.drawRoundedRect(QRectF(-26, -18, 52, 36), 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath play;
        play.moveTo(-8, -10);
        play.lineTo(12, 0);
        play.lineTo(-8, 10);
        play.closeSubpath();
        p.drawPath(play);
        break;
    }
    case Kind::Audio: {
        p.drawLine(QPointF(-4, 14), QPointF(-4, -20));
        p.drawLine(QPointF(-4, -20), QPointF(18, -24));
        p.drawLine(QPointF(18, -24), QPointF(18, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(-12, 15), 9, 7);
        p.drawEllipse(QPointF(10, 11), 9, 7);
        break;
    }
    case Kind::Device: {
        p.drawRoundedRect(QRectF(-17, -26, 34, 52), 6, 6);
        p.drawLine(QPointF(-5, 19), QPointF(5, 19));
        break;
    }
    case Kind::Web: {
        p.drawEllipse(QPointF(0, 0), 24, 24);
        p.drawEllipse(QRectF(-10, -24, 20, 48));
        p.drawLine(QPointF(-24, 0), QPointF(24, 0));
        break;
    }
    }
    p.restore();
}

QImage presetIcon(Kind kind, const QString& extension, const QString& size)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    const QColor base = tint(kind);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(kSide, base.lighter(125), base.darker(115)));
    // The card is inset 6 pixels on each side. The glyph band runs from y = 10 to 72 (centre 60,
    // 41), the extension text from 70 to 96, and the optional size line from 93 to 111.
    p.drawRoundedRect(QRectF(6, 6, kSide - 12, kSide - 12), 18, 18);

    drawGlyph(p, kind, QRectF(6, 10, kSide - 12, 62));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Extensions longer than four characters drop from 24 to 20 pixels so they fit the 108-pixel
    // width.
    font.setPixelSize(extension.size() > 4 ? 20 : 24);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 70, kSide - 12, 26), Qt::AlignCenter, extension.toUpper());
    if (!size.isEmpty()) {
        font.setPixelSize(15);
        font.setBold(false);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255, 220));
        p.drawText(QRectF(6, 93, kSide - 12, 18), Qt::AlignCenter, size);
    }
    return c.image();
}
}  // namespace

int drawPresetIcons(const QString& catalogueSource, const QString& catalogueOut)
{
    int failures = 0;
    // The walk is recursive over every *.pf file. The category is the name of the folder that
    // directly holds the profile: a profile in Video/MP4 gets category "MP4" and so the Other
    // kind.
    QDirIterator it(catalogueSource, {QStringLiteral("*.pf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo profile(it.next());
        QFile file(profile.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ++failures;
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        const QString category = profile.dir().dirName();
        const QString relative = QDir(catalogueSource).relativeFilePath(profile.path());
        // The output tree mirrors the source tree, and completeBaseName keeps inner dots, so
        // "a.b.pf" becomes "a.b.png". The target folder is created first because saving does not
        // create folders.
        const QString target =
            QDir(catalogueOut)
                .filePath(relative + QLatin1Char('/') + profile.completeBaseName() + QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(target).absolutePath());
        const QImage icon = presetIcon(kindOf(category), profileDefault(text, QStringLiteral("ExtName")),
                                       sizeLabel(profileDefault(text, QStringLiteral("s"))));
        if (!icon.save(target, "PNG")) {
            std::fprintf(stderr, "artgen: could not write %s\n", qPrintable(target));
            ++failures;
        }
    }
    // The return value counts unreadable profiles plus failed saves, and the walk carries on past
    // each failure.
    return failures;
}
