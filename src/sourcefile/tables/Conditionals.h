// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <optional>
#include <utility>

// Which branch of each #if group a plain build of a source takes, worked
// out from the file alone. Fed the file's preprocessor lines in order, it
// follows #define and #undef where a build passes them and decides #if,
// #ifdef, #ifndef and #elif on the file's own macros (!, &&, ||, the
// comparisons and a little arithmetic of integers). Where a condition
// depends on what the build passes in (a macro the file never defines nor
// undefines), the first branch that may be taken is the one: firmware
// fonts put their main variant first.
//
// It is a value: a scan keeps a copy to go back to, and reads an
// initializer again with another branch chosen.
class Conditionals
{
public:
    // A group met while reading, with the place of each branch's directive
    // (#if, each #elif and #else; the #endif for an #if without #else, whose
    // branch holds nothing) and the branch the build takes.
    struct Group
    {
        QList<qsizetype> branches;
        int taken = -1;
    };

    // One preprocessor line, from its # to its end; offset: where the #
    // stands, which names the group an #if opens.
    void take(QByteArrayView line, qsizetype offset);

    // Whether what follows the last line lies in the branch a build takes of
    // every group around it.
    bool inBuild() const;

    // From here on, reading() looks at the groups opened from now only, and
    // with logGroups the groups opened where it reads are logged.
    void startReading(bool logGroups);
    // Whether what follows is read: in the chosen branch of every group
    // opened since startReading().
    bool reading() const;
    const QList<Group> &groups() const { return m_log; }
    // The group whose #if stands at offset reads its branch 'branch'
    // instead of the build's.
    void choose(qsizetype offset, int branch) { m_choice = {offset, branch}; }

private:
    enum class Truth { False, True, Unknown };
    struct Open
    {
        qsizetype offset = 0;
        int branch = 0;
        int chosen = -1;  // -1 while no branch is taken yet
        bool sawElse = false;
        qsizetype logged = -1;
    };
    struct Macro
    {
        bool defined = false;
        bool function = false;
        QByteArray body;
    };

    void open(qsizetype offset, Truth truth);
    void nextBranch(qsizetype offset, std::optional<Truth> truth);
    void close(qsizetype offset);
    Truth defined(QByteArrayView name) const;
    Truth evaluate(QByteArrayView expression) const;
    bool chosenFrom(qsizetype first) const;

    QList<Open> m_stack;
    QHash<QByteArray, Macro> m_macros;
    qsizetype m_base = 0;
    bool m_logging = false;
    QList<Group> m_log;
    std::optional<std::pair<qsizetype, int>> m_choice;

    friend class ConditionExpression;
};
