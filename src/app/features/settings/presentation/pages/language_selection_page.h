#pragma once

#include <QList>

#include "core/navigation/route_page.h"

class AppBar;
class LanguageTileView;
class PrimaryButton;
class QLabel;

// Choice of the interface language; on first run it leads on to the introduction.
class LanguageSelectionPage : public RoutePage {
    Q_OBJECT
public:
    explicit LanguageSelectionPage(bool fromSplash, QWidget* parent = nullptr);

    void choose(const QString& code);
    void submit();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void renderChoices();

    bool m_fromSplash;
    QString m_pending;
    AppBar* m_bar = nullptr;
    QLabel* m_description = nullptr;
    QList<LanguageTileView*> m_tiles;
    PrimaryButton* m_continue = nullptr;
};
