#include "app/velmora_app.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"

VelmoraApp::VelmoraApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VelmoraApp"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::kLightPage);
    setPalette(palette);

    auto* title = new QLabel(QStringLiteral("Velmora"), this);
    title->setObjectName(QStringLiteral("appTitle"));
    QFont font = title->font();
    font.setPointSize(28);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, AppColors::kPrimary);
    title->setPalette(titlePalette);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addStretch();
}
