// SPDX-License-Identifier: MIT
#pragma once
// Faults of the real thing for the tests of writing: a small file system of
// the test's own that fills up or turns read-only, and a limit on how large a
// file this process may write.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// Lowers the largest file this process may write, for a save that fails
// part-way as on a full disk (root ignores permissions, not this). Writes
// past it fail with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    Q_DISABLE_COPY_MOVE(FileSizeLimit)

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A tmpfs mounted on a temporary folder for the test's lifetime. Tests run
// as root; where mounting is not allowed, problem() says why and the test
// is to be skipped, not passed.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(qint64 bytes = 64 * 1024)
        : m_options("size=" + QByteArray::number(bytes))
    {
        if (!m_folder.isValid()) {
            m_problem = QStringLiteral("no temporary folder");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, m_options.constData()) != 0) {
            m_problem = QStringLiteral("a tmpfs cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(SmallFileSystem)

    bool isMounted() const { return m_mounted; }
    QString problem() const { return m_problem; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // What another program would do: a file of its own takes all the room
    // that is left. True when the file system is full.
    bool fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(kFiller)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        int failure = 0;
        while (failure == 0) {
            if (::write(fd, block.constData(), size_t(block.size())) < 0)
                failure = errno;
        }
        ::close(fd);
        return failure == ENOSPC;
    }
    // Room again, as when the user deletes something.
    void makeRoom() { QFile::remove(filePath(kFiller)); }

    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", flags, m_options.constData()) == 0;
    }

    // Every name in the folder but the filler, hidden ones too: a temporary
    // file left behind shows here.
    QStringList entries() const
    {
        QStringList names = QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(kFiller);
        return names;
    }

private:
    static inline const QString kFiller = QStringLiteral("anderes-programm.dat");
    QTemporaryDir m_folder;
    QByteArray m_options;
    QString m_problem;
    bool m_mounted = false;
};
