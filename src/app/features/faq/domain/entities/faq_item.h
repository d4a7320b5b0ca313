#pragma once

#include <QMetaType>
#include <QString>

// One question of the FAQ, in the interface language.
struct FaqItem {
    QString id;
    QString question;
    QString answer;
    QString category;

    friend bool operator==(const FaqItem&, const FaqItem&) = default;
};

Q_DECLARE_METATYPE(FaqItem)
