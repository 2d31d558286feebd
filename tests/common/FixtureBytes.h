#pragma once
// Fixtures made from other fixtures by changing their bytes (a lost packet,
// a patched header, flipped bits), written once per build beside the file
// they come from.
#include <QByteArray>
#include <QString>
#include <functional>

namespace fixtures {

// The whole of `path`; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// Writes `bytes` to `path` in one step, so that another process reads the
// whole file or none; `zeros` zero bytes follow them, left as a hole in the
// file (no disk is written for them), as a fixture's padding needs.
bool writeWhole(const QString& path, const QByteArray& bytes, qint64 zeros = 0);

// `from` (a fixture's path) with its bytes changed by `change`, which
// returns empty when it cannot make the change: written once as
// "<from's name>-<variant>.<from's extension>" beside it. Empty when `from`
// is empty or the change failed.
QString changedFixture(const QString& from, const QString& variant, const std::function<QByteArray(QByteArray)>& change,
                       qint64 zeros = 0);

}  // namespace fixtures
