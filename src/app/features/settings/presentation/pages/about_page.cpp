#include "features/settings/presentation/pages/about_page.h"

#include <QFrame>
#include <QPainter>
#include <QLabel>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/page_scaffold.h"
#include "l10n/app_localizations.h"

namespace {

// The circular tinted badge with the document icon.
class AboutBadge : public QWidget {
public:
    explicit AboutBadge(QWidget* parent) : QWidget(parent) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = AppTheme::colors().primary;
        tint.setAlpha(40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(rect());
        IconFont::paint(&painter, QRectF(rect()).adjusted(24, 24, -24, -24), MaterialIcon::description,
                        AppTheme::colors().accentText);
    }
};

QLabel* centredLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

AboutPage::AboutPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("aboutPage"));
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();

    QWidget* column = scaffold->column();
    QVBoxLayout* columnLayout = scaffold->columnLayout();
    columnLayout->setContentsMargins(32, 32, 32, 32);
    columnLayout->setSpacing(16);
    columnLayout->addWidget(new AboutBadge(column), 0, Qt::AlignHCenter);
    auto* name = centredLabel(column, "aboutName");
    name->setText(QStringLiteral("Velmora"));
    QFont heading = name->font();
    heading.setPointSizeF(22);
    heading.setBold(true);
    name->setFont(heading);
    columnLayout->addWidget(name);
    m_description1 = centredLabel(column, "aboutDescription1");
    columnLayout->addWidget(m_description1);
    auto* divider = new QFrame(column);
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("role", QStringLiteral("divider"));
    columnLayout->addWidget(divider);
    m_description2 = centredLabel(column, "aboutDescription2");
    columnLayout->addWidget(m_description2);
    m_copyright = centredLabel(column, "aboutCopyright");
    m_copyright->setProperty("role", QStringLiteral("muted"));
    QFont small = m_copyright->font();
    small.setPointSizeF(8.5);
    m_copyright->setFont(small);
    columnLayout->addWidget(m_copyright);
    columnLayout->addStretch();
}

void AboutPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(l10n.aboutVelmoraSettings());
    m_description1->setText(l10n.aboutVelmoraDesc1());
    m_description2->setText(l10n.aboutVelmoraDesc2());
    m_copyright->setText(l10n.aboutVelmoraCopyright());
}
