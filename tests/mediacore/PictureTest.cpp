// The picture pipeline seen from the engine's interface: where the stream's
// rotation, the user's rotation, the flips and the crop put each part of the
// picture; what brightness, contrast, saturation and the effects change.
#include "PictureTestSupport.h"

#include <QFile>
#include <QSize>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Colour = std::array<int, 3>;
constexpr int kTolerance = 40;  // 4:2:0 chroma of pure colours

struct TurnCase {
    const char* label;
    bool rotatedSource;  // the source turned 90 clockwise for showing
    int angle;           // what the app hands over: the user's rotation plus the stream's own
    bool hFlip;
    bool vFlip;
    std::optional<RECT> crop;
    int width;
    int height;
    Colour topLeft, topRight, bottomLeft, bottomRight;  // at the centres of the output's quarters
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.label; }

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

// The source is red | green over blue | white; shown turned it is
// blue | red over white | green.
TEST_P(TurnTest, EachColourLandsWhereItBelongs)
{
    const TurnCase& c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath("turned.mkv");
    const QString input = c.rotatedSource ? fixtures::rotatedQuadrantsMp4() : fixtures::quadrantsMkv();
    ASSERT_FALSE(input.isEmpty());
    ASSERT_EQ(convertLossless(input, output,
                              [&](MediaConvertHandle job) {
                                  apiMediaConvertAdjustBCS(job, 0, 0, 0);
                                  if (c.crop)
                                      apiMediaConvertSetCropSize(job, *c.crop);
                                  apiMediaConvertHFlipStatus(job, c.hFlip);
                                  apiMediaConvertVFlipStatus(job, c.vFlip);
                                  apiMediaConvertSetRotateAngle(job, c.angle);
                              }),
              1);
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    ASSERT_FALSE(pictures.frames.isEmpty());
    EXPECT_EQ(pictures.width, c.width);
    EXPECT_EQ(pictures.height, c.height);
    const int w = pictures.width, h = pictures.height;
    const struct {
        const char* where;
        int x, y;
        Colour expected;
    } spots[] = {{"top left", w / 4, h / 4, c.topLeft},
                 {"top right", w * 3 / 4, h / 4, c.topRight},
                 {"bottom left", w / 4, h * 3 / 4, c.bottomLeft},
                 {"bottom right", w * 3 / 4, h * 3 / 4, c.bottomRight}};
    for (const auto& spot : spots) {
        const Colour found = pictures.rgb(0, spot.x, spot.y);
        EXPECT_LE(colourDistance(found, spot.expected), kTolerance)
            << spot.where << ": " << found[0] << "," << found[1] << "," << found[2];
    }
}

constexpr Colour R = kRed, G = kGreen, B = kBlue, W = kWhite;

INSTANTIATE_TEST_SUITE_P(
    Picture, TurnTest,
    ::testing::Values(TurnCase{"unturned", false, 0, false, false, {}, 64, 48, R, G, B, W},
                      TurnCase{"full_turn_360", false, 360, false, false, {}, 64, 48, R, G, B, W},
                      TurnCase{"hflip", false, 0, true, false, {}, 64, 48, G, R, W, B},
                      TurnCase{"vflip", false, 0, false, true, {}, 64, 48, B, W, R, G},
                      TurnCase{"both_flips", false, 0, true, true, {}, 64, 48, W, B, G, R},
                      TurnCase{"clockwise_90", false, 90, false, false, {}, 48, 64, B, R, W, G},
                      TurnCase{"unnormalised_450", false, 450, false, false, {}, 48, 64, B, R, W, G},
                      TurnCase{"half_turn_180", false, 180, false, false, {}, 64, 48, W, B, G, R},
                      TurnCase{"counter_clockwise_minus_90", false, -90, false, false, {}, 48, 64, G, W, R, B},
                      // The flips act on the picture before the user's rotation.
                      TurnCase{"hflip_then_90", false, 90, true, false, {}, 48, 64, W, G, B, R},
                      TurnCase{"vflip_then_270", false, 270, false, true, {}, 48, 64, W, G, B, R},
                      // Margins are cut from the picture as turned.
                      TurnCase{"crop_after_turn", false, 90, false, false, RECT{24, 0, 0, 0}, 24, 64, R, R, G, G},
                      TurnCase{"crop_top_right_quarter", false, 0, false, false, RECT{32, 0, 0, 24}, 32, 24, G, G, G,
                               G},
                      // The app hands over its rotation plus the stream's own (90 here).
                      TurnCase{"stream_turn_only", true, 90, false, false, {}, 48, 64, B, R, W, G},
                      TurnCase{"stream_turn_and_user_90", true, 180, false, false, {}, 64, 48, W, B, G, R},
                      TurnCase{"stream_turn_undone_by_user", true, 0, false, false, {}, 64, 48, R, G, B, W},
                      TurnCase{"stream_turn_and_hflip", true, 90, true, false, {}, 48, 64, R, B, G, W}),
    [](const auto& info) { return std::string(info.param.label); });

// Plane statistics of a decoded yuv444p picture.
struct Planes {
    double meanLuma = 0;
    double lumaSpread = 0;  // mean distance from the mean
    int chromaReach = 0;    // largest distance of U or V from 128
    double chromaMean = 0;  // mean distance of U and V from 128
};

Planes planesOf(const QByteArray& frame, int area)
{
    Planes p;
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
    for (int i = 0; i < area; ++i)
        p.meanLuma += bytes[i];
    p.meanLuma /= area;
    for (int i = 0; i < area; ++i)
        p.lumaSpread += std::abs(bytes[i] - p.meanLuma);
    p.lumaSpread /= area;
    for (int i = area; i < area * 3; ++i) {
        p.chromaReach = std::max(p.chromaReach, std::abs(int(bytes[i]) - 128));
        p.chromaMean += std::abs(int(bytes[i]) - 128);
    }
    p.chromaMean /= 2.0 * area;
    return p;
}

fixtures::DecodedPictures convertTextured(const QTemporaryDir& folder, const QString& name,
                                          const std::function<void(MediaConvertHandle)>& edit,
                                          const QString& pixelFormat = "yuv444p")
{
    const QString output = folder.filePath(name + ".mkv");
    EXPECT_EQ(convertLossless(fixtures::texturedMkv(), output, edit), 1) << qPrintable(name);
    return fixtures::decodePictures(output, pixelFormat);
}

TEST(Picture, ZeroAdjustmentAndNoEffectKeepEveryPixel)
{
    QTemporaryDir folder;
    const fixtures::DecodedPictures source = fixtures::decodePictures(fixtures::texturedMkv(), "yuv420p");
    ASSERT_FALSE(source.frames.isEmpty());
    const struct {
        const char* label;
        std::function<void(MediaConvertHandle)> edit;
    } cases[] = {
        {"bcs_zero", [](MediaConvertHandle job) { apiMediaConvertAdjustBCS(job, 0, 0, 0); }},
        {"effect_zero", [](MediaConvertHandle job) { apiMediaConvertAddImageEffect(job, 0); }},
        {"effect_unknown",
         [](MediaConvertHandle job) {
             apiMediaConvertAddImageEffect(job, 99999);
             apiMediaConvertAddImageEffect(job, -3);
         }},
        {"flips_off_no_turn",
         [](MediaConvertHandle job) {
             apiMediaConvertHFlipStatus(job, 0);
             apiMediaConvertVFlipStatus(job, 0);
             apiMediaConvertSetRotateAngle(job, -360);
         }},
    };
    for (const auto& c : cases) {
        const fixtures::DecodedPictures out = convertTextured(folder, c.label, c.edit, "yuv420p");
        ASSERT_EQ(out.frames.size(), source.frames.size()) << c.label;
        for (qsizetype i = 0; i < out.frames.size(); ++i)
            EXPECT_EQ(out.frames[i], source.frames[i]) << c.label << " frame " << i;
    }
}

TEST(Picture, BrightnessContrastSaturation)
{
    QTemporaryDir folder;
    const fixtures::DecodedPictures source = fixtures::decodePictures(fixtures::texturedMkv(), "yuv444p");
    ASSERT_FALSE(source.frames.isEmpty());
    const int area = source.width * source.height;
    const Planes plain = planesOf(source.frames[0], area);
    auto adjusted = [&](const char* name, int b, int c, int s) {
        const fixtures::DecodedPictures out =
            convertTextured(folder, name, [=](MediaConvertHandle job) { apiMediaConvertAdjustBCS(job, b, c, s); });
        EXPECT_FALSE(out.frames.isEmpty()) << name;
        return out.frames.isEmpty() ? Planes{} : planesOf(out.frames[0], area);
    };
    // Brightness b moves the picture by b/255 of the full range (less where it clips).
    EXPECT_GT(adjusted("brighter", 51, 0, 0).meanLuma, plain.meanLuma + 25);
    EXPECT_LT(adjusted("darker", -51, 0, 0).meanLuma, plain.meanLuma - 25);
    // Contrast 100 doubles the distances from mid grey; -100 leaves none.
    EXPECT_GT(adjusted("more_contrast", 0, 100, 0).lumaSpread, plain.lumaSpread * 1.3);
    EXPECT_LT(adjusted("no_contrast", 0, -100, 0).lumaSpread, 2.0);
    // Saturation -100 leaves grey; 50 widens the colours.
    EXPECT_LE(adjusted("grey", 0, 0, -100).chromaReach, 2);
    EXPECT_GT(adjusted("more_colour", 0, 0, 50).chromaMean, plain.chromaMean * 1.2);
}

struct EffectEntry {
    QString name;
    int id = 0;
};

QList<EffectEntry> readEffectList(const QString& file)
{
    QFile in(QString(CONVERTER_SOURCE_DIR) + "/Brisvale.bundle/Effects/" + file);
    QList<EffectEntry> entries;
    if (!in.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&in);
    EffectEntry entry;
    QString key;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("dict"))
            entry = {};
        else if (xml.name() == QLatin1String("key"))
            key = xml.readElementText();
        else if (xml.name() == QLatin1String("string") && key == QLatin1String("EffectName"))
            entry.name = xml.readElementText();
        else if (xml.name() == QLatin1String("integer") && key == QLatin1String("EffectId")) {
            entry.id = xml.readElementText().toInt();
            entries.append(entry);
        }
    }
    return xml.hasError() ? QList<EffectEntry>{} : entries;
}

TEST(Effects, BothListsNameTheSameIds)
{
    const QList<EffectEntry> english = readEffectList("EffectList.plist");
    const QList<EffectEntry> chinese = readEffectList("EffectList_CH.plist");
    ASSERT_GE(english.size(), 8);
    ASSERT_EQ(english.size(), chinese.size());
    QSet<int> seen;
    for (qsizetype i = 0; i < english.size(); ++i) {
        EXPECT_EQ(english[i].id, chinese[i].id);
        EXPECT_GT(english[i].id, 0);
        EXPECT_FALSE(english[i].name.isEmpty());
        EXPECT_NE(english[i].name, chinese[i].name);
        EXPECT_FALSE(seen.contains(english[i].id)) << "id " << english[i].id << " listed twice";
        seen.insert(english[i].id);
    }
}

TEST(Effects, EveryListedEffectChangesThePicture)
{
    QTemporaryDir folder;
    const fixtures::DecodedPictures source = fixtures::decodePictures(fixtures::texturedMkv(), "rgb24");
    ASSERT_FALSE(source.frames.isEmpty());
    const QList<EffectEntry> effects = readEffectList("EffectList.plist");
    ASSERT_FALSE(effects.isEmpty());
    for (const EffectEntry& effect : effects) {
        const fixtures::DecodedPictures out = convertTextured(
            folder, QString("effect%1").arg(effect.id),
            [&](MediaConvertHandle job) { apiMediaConvertAddImageEffect(job, effect.id); }, "rgb24");
        ASSERT_EQ(out.frames.size(), source.frames.size()) << qPrintable(effect.name);
        EXPECT_EQ(out.width, source.width);
        EXPECT_GT(meanDifference(out.frames[0], source.frames[0]), 3.0) << qPrintable(effect.name);
    }
}

// Every listed effect is plain to see on an ordinary picture, small or
// large: the mean change of the red, green and blue levels is at least
// kVisible out of 255 (a colour-temperature shift of Warm and Cool included,
// which moves greys and mid-tones too). On 720 rows this also shows that
// every effect builds at that size. One case per effect and size, so that
// they run side by side.
struct EffectAtSize {
    EffectEntry effect;
    QSize size;
};

void PrintTo(const EffectAtSize& c, std::ostream* os)
{
    *os << c.effect.name.toStdString() << " at " << c.size.height() << " rows";
}

class EveryListedEffect : public ::testing::TestWithParam<EffectAtSize> {};

TEST_P(EveryListedEffect, IsVisible)
{
    constexpr double kVisible = 4.0;
    const EffectEntry& effect = GetParam().effect;
    const QSize size = GetParam().size;
    QTemporaryDir folder;
    const QString input = fixtures::texturedMkv(size.width(), size.height());
    const fixtures::DecodedPictures source = fixtures::decodePictures(input, "rgb24");
    ASSERT_EQ(source.frames.size(), 1);
    const QString output = folder.filePath(QString("effect%1-%2.mkv").arg(effect.id).arg(size.height()));
    ASSERT_EQ(
        convertLossless(input, output, [&](MediaConvertHandle job) { apiMediaConvertAddImageEffect(job, effect.id); }),
        1)
        << qPrintable(effect.name) << " at " << size.height() << " rows";
    const fixtures::DecodedPictures out = fixtures::decodePictures(output, "rgb24");
    ASSERT_EQ(out.frames.size(), 1);
    const double change = meanDifference(out.frames[0], source.frames[0]);
    EXPECT_GE(change, kVisible) << qPrintable(effect.name) << " at " << size.height() << " rows";
}

std::vector<EffectAtSize> everyEffectAtEverySize()
{
    std::vector<EffectAtSize> cases;
    for (const QSize size : {QSize(320, 240), QSize(1280, 720)})
        for (const EffectEntry& effect : readEffectList("EffectList.plist"))
            cases.push_back({effect, size});
    return cases;
}

// "Warm_720": the effect's name in letters and digits, then its rows.
std::string effectCaseName(const ::testing::TestParamInfo<EffectAtSize>& info)
{
    std::string name;
    for (const QChar c : info.param.effect.name)
        name += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return name + "_" + std::to_string(info.param.size.height());
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryListedEffect, ::testing::ValuesIn(everyEffectAtEverySize()), effectCaseName);

// Without a readable list there would be no case at all: say so.
TEST(Effects, TheListGivesEveryEffectItsCases)
{
    const QList<EffectEntry> effects = readEffectList("EffectList.plist");
    ASSERT_FALSE(effects.isEmpty());
    EXPECT_EQ(everyEffectAtEverySize().size(), size_t(effects.size()) * 2);
}

// An effect that looks at neighbouring pixels reaches as far, measured in
// parts of the picture, on a large picture as on a small one: the large
// output brought down to the small size is close to the small output.
TEST(Effects, StrengthDoesNotDependOnFrameSize)
{
    QTemporaryDir folder;
    const QString small = folder.filePath("small.mkv");
    ASSERT_TRUE(fixtures::runFfmpeg(
        {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=0.04", "-pix_fmt", "yuv420p", "-c:v", "ffv1", small}));
    // The same picture four times as large, every pixel a 4x4 block.
    const QString large = folder.filePath("large.mkv");
    ASSERT_TRUE(fixtures::runFfmpeg({"-i", small, "-vf", "scale=640:480:flags=neighbor", "-c:v", "ffv1", large}));
    const QList<EffectEntry> effects = readEffectList("EffectList.plist");
    for (const char* name : {"Blur", "Sharpen", "Emboss", "Edges", "Mosaic", "Warm", "Cool"}) {
        const auto effect = std::find_if(effects.begin(), effects.end(),
                                         [&](const EffectEntry& e) { return e.name == QLatin1String(name); });
        ASSERT_NE(effect, effects.end()) << name;
        auto apply = [&](MediaConvertHandle job) { apiMediaConvertAddImageEffect(job, effect->id); };
        const QString smallOut = folder.filePath(QString("small-%1.mkv").arg(name));
        const QString largeOut = folder.filePath(QString("large-%1.mkv").arg(name));
        const QString broughtDown = folder.filePath(QString("down-%1.mkv").arg(name));
        ASSERT_EQ(convertLossless(small, smallOut, apply), 1);
        ASSERT_EQ(convertLossless(large, largeOut, apply), 1);
        ASSERT_TRUE(
            fixtures::runFfmpeg({"-i", largeOut, "-vf", "scale=160:120:flags=area", "-c:v", "ffv1", broughtDown}));
        const QByteArray plain = fixtures::decodePictures(small).frames.value(0);
        const QByteArray smallEffect = fixtures::decodePictures(smallOut).frames.value(0);
        const QByteArray largeEffect = fixtures::decodePictures(broughtDown).frames.value(0);
        const double change = meanDifference(plain, smallEffect);
        const double mismatch = meanDifference(smallEffect, largeEffect);
        EXPECT_LT(mismatch, change * 0.5) << name << ": change " << change << ", mismatch " << mismatch;
    }
}

}  // namespace
