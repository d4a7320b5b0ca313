#include <gtest/gtest.h>
#include <QApplication>
#include <QRawFont>
#include <QSignalSpy>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "widget_test_support.h"

namespace {

struct ColorCase {
    const char* name;
    QColor ThemeColors::*field;
    QColor light;
    QColor dark;
};

// Leaves the application as other suites expect it.
class AppThemeTest : public ::testing::Test {
private:
    ScopedAppTheme m_restore{AppTheme::current()};
};

TEST_F(AppThemeTest, ColoursOfBothThemes) {
    const QColor white(Qt::white), black(Qt::black);
    const ColorCase cases[] = {
        {"primary", &ThemeColors::primary, QColor("#87CEEB"), QColor("#87CEEB")},
        {"secondary", &ThemeColors::secondary, QColor("#87CEEB"), QColor("#87CEEB")},
        {"onPrimary", &ThemeColors::onPrimary, QColor("#0A0E12"), QColor("#0A0E12")},
        {"accentText", &ThemeColors::accentText, QColor("#166584"), QColor("#87CEEB")},
        {"page", &ThemeColors::page, QColor("#F8F9FA"), QColor("#0A0E12")},
        {"surface", &ThemeColors::surface, QColor("#F8F9FA"), QColor("#0A0E12")},
        {"onSurface", &ThemeColors::onSurface, black, white},
        {"outline", &ThemeColors::outline, QColor("#E0E0E0"), QColor(255, 255, 255, 26)},
        {"card", &ThemeColors::card, white, QColor("#1A1F26")},
        {"input", &ThemeColors::input, AppTheme::colors(AppTheme::Brightness::light).input,
         QColor("#1A1F26")},
        {"chip", &ThemeColors::chip, AppTheme::colors(AppTheme::Brightness::light).chip,
         QColor("#1A1F26")},
        {"bottomBar", &ThemeColors::bottomBar, white, QColor("#1A1F26")},
        {"error", &ThemeColors::error, QColor("#E53935"), QColor("#E53935")},
        {"success", &ThemeColors::success, QColor("#43A047"), QColor("#43A047")},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppTheme::colors(AppTheme::Brightness::light).*c.field, c.light);
        EXPECT_EQ(AppTheme::colors(AppTheme::Brightness::dark).*c.field, c.dark);
    }
}

TEST_F(AppThemeTest, ApplySetsPaletteAndStyleSheetAndAnnouncesIt) {
    QSignalSpy changed(AppTheme::notifier(), &ThemeNotifier::changed);
    AppTheme::apply(AppTheme::Brightness::dark);
    EXPECT_EQ(AppTheme::current(), AppTheme::Brightness::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#0A0E12"));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(qApp->styleSheet().contains(AppTheme::css(QColor("#1A1F26"))));
    EXPECT_EQ(changed.count(), 1);

    AppTheme::apply(AppTheme::Brightness::light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#F8F9FA"));
    EXPECT_EQ(AppTheme::colors().page, QColor("#F8F9FA"));
    EXPECT_EQ(changed.count(), 2);
}

// `top` painted over `bottom`, alpha included.
QColor over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

QColor tinted(const QColor& color, double opacity) {
    QColor result = color;
    result.setAlphaF(float(opacity));
    return result;
}

TEST_F(AppThemeTest, TextAndIconColoursReadAtLeast45To1OnWhatTheySitOn) {
    struct ContrastCase {
        const char* name;
        QColor (*foreground)(const ThemeColors&);
        QColor (*background)(const ThemeColors&);
    };
    // Backgrounds: the fills these colours are drawn on, tints painted over the page or a card
    // as the style sheet and the painted widgets do.
    const ContrastCase cases[] = {
        {"label on a primary button", [](const ThemeColors& c) { return c.onPrimary; },
         [](const ThemeColors& c) { return c.primary; }},
        {"label on a hovered primary button", [](const ThemeColors& c) { return c.onPrimary; },
         [](const ThemeColors& c) { return c.primary.darker(106); }},
        {"label on a pressed primary button", [](const ThemeColors& c) { return c.onPrimary; },
         [](const ThemeColors& c) { return c.primary.darker(115); }},
        {"accent text on the page", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return c.page; }},
        {"accent text on a card or sheet", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return c.card; }},
        {"selected tab on the bottom bar", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return c.bottomBar; }},
        {"accent icon on a raised tile", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return c.raisedSurface; }},
        {"accent text on an input or chip", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return c.chip; }},
        {"accent icon in a tinted square on a card",
         [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return over(tinted(c.primary, 0.18), c.card); }},
        {"text button pressed on the page", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return over(tinted(c.primary, 0.28), c.page); }},
        {"checked menu entry on a card", [](const ThemeColors& c) { return c.accentText; },
         [](const ThemeColors& c) { return over(tinted(c.primary, 0.28), c.card); }},
        {"body text on the page", [](const ThemeColors& c) { return c.onSurface; },
         [](const ThemeColors& c) { return c.page; }},
        {"body text on a card", [](const ThemeColors& c) { return c.onSurface; },
         [](const ThemeColors& c) { return c.card; }},
    };
    for (const auto brightness : {AppTheme::Brightness::light, AppTheme::Brightness::dark}) {
        const ThemeColors& colors = AppTheme::colors(brightness);
        for (const ContrastCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (brightness == AppTheme::Brightness::dark ? " (dark)" : " (light)"));
            EXPECT_GE(contrastRatio(c.foreground(colors), c.background(colors)), 4.5);
        }
    }
}

TEST_F(AppThemeTest, StyleSheetsHaveEveryColourResolved) {
    for (auto b : {AppTheme::Brightness::light, AppTheme::Brightness::dark}) {
        const QString sheet = AppTheme::styleSheet(b);
        EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QStringLiteral("border-radius: 16px")));
    }
}

TEST_F(AppThemeTest, ThemeModeChoosesBrightness) {
    EXPECT_EQ(AppTheme::brightnessFor(ThemeMode::light), AppTheme::Brightness::light);
    EXPECT_EQ(AppTheme::brightnessFor(ThemeMode::dark), AppTheme::Brightness::dark);
    EXPECT_EQ(AppTheme::brightnessFor(ThemeMode::system), AppTheme::systemBrightness());
}

TEST(IconFontTest, EveryIconIsAGlyphOfTheFont) {
    const MaterialIcon icons[] = {
        MaterialIcon::folder,
        MaterialIcon::folderOpen,
        MaterialIcon::schedule,
        MaterialIcon::bookmark,
        MaterialIcon::bookmarkBorder,
        MaterialIcon::settings,
        MaterialIcon::search,
        MaterialIcon::close,
        MaterialIcon::link,
        MaterialIcon::pushPin,
        MaterialIcon::filterList,
        MaterialIcon::gridView,
        MaterialIcon::viewList,
        MaterialIcon::moreVert,
        MaterialIcon::pictureAsPdf,
        MaterialIcon::description,
        MaterialIcon::tableChart,
        MaterialIcon::insertDriveFile,
        MaterialIcon::info,
        MaterialIcon::infoOutline,
        MaterialIcon::checkCircle,
        MaterialIcon::radioButtonUnchecked,
        MaterialIcon::error,
        MaterialIcon::errorOutline,
        MaterialIcon::arrowBack,
        MaterialIcon::arrowForward,
        MaterialIcon::chevronRight,
        MaterialIcon::language,
        MaterialIcon::palette,
        MaterialIcon::notes,
        MaterialIcon::storage,
        MaterialIcon::bugReport,
        MaterialIcon::feedback,
        MaterialIcon::helpOutline,
        MaterialIcon::privacyTip,
        MaterialIcon::gavel,
        MaterialIcon::share,
        MaterialIcon::edit,
        MaterialIcon::contentCopy,
        MaterialIcon::deleteIcon,
        MaterialIcon::deleteForever,
        MaterialIcon::documentScanner,
        MaterialIcon::menuBook,
        MaterialIcon::refresh,
        MaterialIcon::check,
        MaterialIcon::lock,
        MaterialIcon::visibility,
        MaterialIcon::visibilityOff,
        MaterialIcon::navigateBefore,
        MaterialIcon::navigateNext,
        MaterialIcon::volumeUp,
        MaterialIcon::stop,
        MaterialIcon::pause,
        MaterialIcon::playArrow,
        MaterialIcon::speed,
        MaterialIcon::category,
        MaterialIcon::add,
        MaterialIcon::expandMore,
        MaterialIcon::keyboardArrowUp,
        MaterialIcon::keyboardArrowDown,
        MaterialIcon::openInNew,
        MaterialIcon::article,
        MaterialIcon::warning,
        MaterialIcon::thumbUp,
        MaterialIcon::thumbDown,
        MaterialIcon::darkMode,
        MaterialIcon::lightMode,
        MaterialIcon::translate,
    };
    const QRawFont raw = QRawFont::fromFont(IconFont::font(24));
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), IconFont::family());
    for (MaterialIcon icon : icons) {
        EXPECT_TRUE(raw.supportsCharacter(QChar(static_cast<char16_t>(icon))))
            << std::hex << static_cast<int>(icon);
    }
}

// Counts the pixels of `color` (ignoring alpha) that are mostly opaque.
int inkedPixels(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && pixel.rgb() == color.rgb()) {
                ++count;
            }
        }
    }
    return count;
}

TEST(IconFontTest, IconsRenderAtTheRequestedDensity) {
    const QColor red(0xE5, 0x39, 0x35);
    const QIcon icon = IconFont::icon(MaterialIcon::pushPin, red, 24);
    const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(24, 24));
    EXPECT_EQ(sharp.size(), QSize(48, 48));
    const int filled = inkedPixels(sharp.toImage(), red);
    EXPECT_GT(filled, 48 * 48 / 8);

    // The outlined pin inks its edge only: visibly less than the filled one, but not nothing.
    const QPixmap outlined =
        IconFont::icon(MaterialIcon::pushPinOutlined, red, 24).pixmap(QSize(24, 24), 2.0);
    const int edge = inkedPixels(outlined.toImage(), red);
    EXPECT_GT(edge, 30);
    EXPECT_LT(edge, filled * 3 / 4);
}

}  // namespace
