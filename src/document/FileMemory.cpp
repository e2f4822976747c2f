// SPDX-License-Identifier: MIT
#include "document/FileMemory.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString kFilesGroup = u"files"_s;

// The settings key of a file's value. The path is percent-encoded whole,
// slashes included: QSettings would read them as nested groups, and one
// file's folder would then hold another file's values.
QString keyOf(const QString &path, const QString &name)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QString known = canonical.isEmpty() ? file.absoluteFilePath() : canonical;
    return kFilesGroup + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(known)) + u'/' + name;
}

} // namespace

namespace FileMemory {

QVariant value(const QString &path, const QString &name) { return value(QSettings(), path, name); }

void setValue(const QString &path, const QString &name, const QVariant &value)
{
    QSettings settings;
    setValue(settings, path, name, value);
}

QVariant value(const QSettings &settings, const QString &path, const QString &name)
{
    return settings.value(keyOf(path, name));
}

void setValue(QSettings &settings, const QString &path, const QString &name, const QVariant &value)
{
    const QString key = keyOf(path, name);
    // Qt rewrites the whole settings file, synced to the disk, for any set
    // or remove, even of what is there already; every open and every save
    // keeps its values again, mostly unchanged.
    if (settings.value(key) == value)
        return;
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

} // namespace FileMemory
