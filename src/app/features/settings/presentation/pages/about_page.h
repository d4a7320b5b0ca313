#pragma once

#include "core/navigation/route_page.h"

class AppBar;
class QLabel;

// What Velmora is, with the maker's copyright line.
class AboutPage : public RoutePage {
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);

protected:
    void retranslate() override;

private:
    AppBar* m_bar = nullptr;
    QLabel* m_description1 = nullptr;
    QLabel* m_description2 = nullptr;
    QLabel* m_copyright = nullptr;
};
