#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace test_support {

// Writes a zip named `name` in `dir` holding the given entries (deflated, in that order) and
// returns its path. Failures to write fail the test.
QString writeZip(const QTemporaryDir& dir, const QString& name,
                 const std::vector<std::pair<QString, QByteArray>>& entries);

}  // namespace test_support
