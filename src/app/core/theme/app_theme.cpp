#include "core/theme/app_theme.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/icon_font.h"

namespace {

const char* const kDevanagariFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
};
const char* const kDevanagariFamily = "Noto Sans Devanagari";

QColor withAlpha(const QColor& color, int alpha) {
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

// Opacities as Material writes them (0.87, 0.6, 0.38, 0.1 ...) in 8-bit alpha.
constexpr int alpha(double opacity) {
    return static_cast<int>(opacity * 255 + 0.5);
}

ThemeColors makeLight() {
    using namespace AppColors;
    ThemeColors c;
    c.primary = kPrimary;
    // White on the sky blue reads at under 2:1; the dark page colour reads at over 11:1.
    c.onPrimary = kDarkPage;
    c.accentText = kPrimaryDeep;
    c.secondary = kPrimary;
    c.page = kLightPage;
    c.surface = kLightPage;
    c.onSurface = kBlack;
    c.outline = kGrey300;
    c.card = kWhite;
    c.input = kLightInput;
    c.chip = kLightInput;
    c.bottomBar = kWhite;
    c.raisedSurface = kLightRaised;
    c.textMuted = withAlpha(kBlack, alpha(0.6));
    c.disabled = withAlpha(kBlack, alpha(0.38));
    c.error = kRed600;
    c.success = kGreen600;
    c.warning = kOrange;
    c.shadow = withAlpha(kBlack, alpha(0.12));
    c.scrim = withAlpha(kBlack, alpha(0.54));
    c.snackbarText = withAlpha(kBlack, alpha(0.87));
    return c;
}

ThemeColors makeDark() {
    using namespace AppColors;
    ThemeColors c;
    c.primary = kPrimary;
    c.onPrimary = kDarkPage;
    c.accentText = kPrimary;
    c.secondary = kPrimary;
    c.page = kDarkPage;
    c.surface = kDarkPage;
    c.onSurface = kWhite;
    c.outline = withAlpha(kWhite, alpha(0.1));
    c.card = kDarkCard;
    c.input = kDarkCard;
    c.chip = kDarkCard;
    c.bottomBar = kDarkCard;
    c.raisedSurface = kDarkRaised;
    c.textMuted = withAlpha(kWhite, alpha(0.6));
    c.disabled = withAlpha(kWhite, alpha(0.38));
    c.error = kRed600;
    c.success = kGreen600;
    c.warning = kOrange;
    c.shadow = withAlpha(kBlack, alpha(0.5));
    c.scrim = withAlpha(kBlack, alpha(0.6));
    c.snackbarText = kWhite;
    return c;
}

AppTheme::Brightness g_current = AppTheme::Brightness::light;

// The palette the platform gave the application, kept before our first apply() replaces it.
const QPalette& platformPalette() {
    static const QPalette palette = QGuiApplication::palette();
    return palette;
}

}  // namespace

const ThemeColors& AppTheme::colors(Brightness brightness) {
    static const ThemeColors light = makeLight();
    static const ThemeColors dark = makeDark();
    return brightness == Brightness::dark ? dark : light;
}

const ThemeColors& AppTheme::colors() {
    return colors(g_current);
}

AppTheme::Brightness AppTheme::current() {
    return g_current;
}

AppTheme::Brightness AppTheme::systemBrightness() {
    return platformPalette().color(QPalette::Window).lightness() < 128 ? Brightness::dark
                                                                       : Brightness::light;
}

AppTheme::Brightness AppTheme::brightnessFor(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return Brightness::light;
        case ThemeMode::dark:
            return Brightness::dark;
        case ThemeMode::system:
            break;
    }
    return systemBrightness();
}

QPalette AppTheme::palette(Brightness brightness) {
    const ThemeColors& c = colors(brightness);
    QPalette p;
    p.setColor(QPalette::Window, c.page);
    p.setColor(QPalette::WindowText, c.onSurface);
    p.setColor(QPalette::Base, c.surface);
    p.setColor(QPalette::AlternateBase, c.chip);
    p.setColor(QPalette::Text, c.onSurface);
    p.setColor(QPalette::PlaceholderText, c.textMuted);
    p.setColor(QPalette::Button, c.card);
    p.setColor(QPalette::ButtonText, c.onSurface);
    p.setColor(QPalette::BrightText, c.error);
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.onPrimary);
    p.setColor(QPalette::Link, c.accentText);
    p.setColor(QPalette::LinkVisited, c.accentText);
    p.setColor(QPalette::ToolTipBase, c.card);
    p.setColor(QPalette::ToolTipText, c.onSurface);
    p.setColor(QPalette::Light, c.card);
    p.setColor(QPalette::Midlight, c.raisedSurface);
    p.setColor(QPalette::Mid, c.outline);
    p.setColor(QPalette::Dark, c.textMuted);
    p.setColor(QPalette::Shadow, c.shadow);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, c.disabled);
    }
    return p;
}

QString AppTheme::styleSheet(Brightness brightness) {
    return AppStyleSheet::build(colors(brightness));
}

void AppTheme::apply(Brightness brightness) {
    platformPalette();
    g_current = brightness;
    const QPalette palette = AppTheme::palette(brightness);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    if (qApp) {
        qApp->setStyleSheet(styleSheet(brightness));
    }
    Q_EMIT notifier()->changed();
}

ThemeNotifier* AppTheme::notifier() {
    // Never deleted: widgets may disconnect from it while the application shuts down.
    static ThemeNotifier* const instance = new ThemeNotifier;
    return instance;
}

QString AppTheme::devanagariFamily() {
    static const QString family = [] {
        QString registered;
        for (const char* file : kDevanagariFiles) {
            const QString path = QString::fromLatin1(file);
            if (!QFile::exists(path)) {
                continue;
            }
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
            if (registered.isEmpty() && !families.isEmpty()) {
                registered = families.first();
            }
        }
        return registered.isEmpty() ? QString::fromLatin1(kDevanagariFamily) : registered;
    }();
    return family;
}

void AppTheme::loadFonts() {
    IconFont::family();
    const QString devanagari = devanagariFamily();
    QFont font = QApplication::font();
    const QString base = font.family();
    if (base != devanagari) {
        font.setFamilies({base, devanagari});
        QFont::insertSubstitution(base, devanagari);
    }
    font.setPixelSize(kBodyPixelSize);
    QApplication::setFont(font);
}

void AppTheme::setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
    if (!widget || widget->property(name) == value) {
        return;
    }
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString AppTheme::css(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}
