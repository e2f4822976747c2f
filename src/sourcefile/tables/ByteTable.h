// SPDX-License-Identifier: MIT
#pragma once

#include "sourcefile/notation/NumberForm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Where one number of a table stands in the file and how it is written.
struct NumberPlace
{
    qsizetype offset = 0;
    // The literal itself: a C suffix such as u or UL stays outside, so that
    // a new value keeps it.
    qsizetype length = 0;
    qsizetype suffixLength = 0;
    NumberForm form;

    qsizetype end() const { return offset + length; }
    // Past the literal's suffix too.
    qsizetype literalEnd() const { return offset + length + suffixLength; }
};

// What FoundTables keeps of one table; ByteTable reads it. Small, as a
// file may hold hundreds of thousands of tables.
struct TableRecord
{
    enum Flag : quint16 {
        UpperDigits = 1,       // the first 0x number with letters had capitals
        LowerDigits = 2,       // ... small letters
        Preprocessor = 4,      // a preprocessor line inside the initializer
        SizeInBrackets = 8,    // C: the first dimension is written
        IrregularBraces = 16,  // C: numbers at more than one depth, or groups of unlike size
        Assembler = 32,        // a run of assembler lines, not a C array
        DollarUpper = 64,      // the first $ number with letters had capitals
        DollarLower = 128,     // ... small letters
        OddValue = 256,        // an operand that is no byte value stands among the numbers
        OtherBranch = 512,     // C: a plain build does not compile it, as read (see ByteTable::inBuild())
        Alternative = 1024,    // C: an initializer read with another branch of an #if than a build's
        Python = 2048          // a list, tuple or dict of numbers bound to a name in Python
    };
    // The flag that tells the letter case of a hex number of this radix:
    // 0x and $ numbers each follow their own kind, as a table may mix them
    // in different cases; the digits of 0FFH follow its H.
    static constexpr quint8 caseFlag(NumberForm::Radix radix, bool upper)
    {
        switch (radix) {
        case NumberForm::Radix::HexZeroX:
        case NumberForm::Radix::HexEscape:  // Python's \x7e: 0x numbers seldom stand beside them
            return upper ? UpperDigits : LowerDigits;
        case NumberForm::Radix::HexDollar:
            return upper ? DollarUpper : DollarLower;
        default:
            return 0;
        }
    }
    static constexpr int kMaxShort = 0xFF;

    quint32 nameStart = 0;  // the C array's name or the assembler label
    quint32 first = 0;      // the first number
    quint32 line = 0;       // of the first number, counted from 1
    quint32 valuesStart = 0;
    quint32 count = 0;
    quint32 checkpointsStart = 0;
    quint16 sizeDistance = 0;  // C: from the name to what stands in its first brackets
    quint16 groupSize = 0;     // C: numbers per innermost pair of braces
    quint8 nameLength = 0;
    quint8 sizeLength = 0;
    // C: braces around the numbers, counted up to 15 (any depth past 2 is
    // read alike); four bits, so that the flags have twelve.
    quint16 depth : 4 = 0;
    quint16 flags : 12 = 0;
};
static_assert(sizeof(TableRecord) == 32);

// An operand among a table's numbers that is no byte value (-1, $1FF,
// 'A'): it keeps its place, so that the characters after it keep theirs.
struct OddValue
{
    quint32 offset = 0;
    quint32 length = 0;
};

// A branch of an #if inside a C initializer that a table does not read:
// from the # of the line that opens it to the # of the line where the table
// reads on. table: the checkpointsStart of the table's record.
struct SkippedBranch
{
    quint32 table = 0;
    quint32 start = 0;
    quint32 end = 0;
};

// One table of byte values in a source file: the integer literals of a C
// array's initializer, or the numbers of a run of DB/DEFB/.byte lines. Its
// numbers are known by value; their places in the file are found again on
// demand from a place kept for every 32nd number, so that a table costs
// little more than a byte per number however large the file.
class ByteTable
{
public:
    enum class Kind : quint8 { CArray, Assembler, Python };
    static constexpr int kCheckpointEvery = 32;

    ByteTable() = default;

    Kind kind() const
    {
        if (m_record.flags & TableRecord::Python)
            return Kind::Python;
        return m_record.flags & TableRecord::Assembler ? Kind::Assembler : Kind::CArray;
    }
    // The C array's name, the assembler label before the run, or "Zeile 12"
    // for a run without one.
    QString name() const;
    // The line of the first number, from 1.
    int lineNumber() const { return int(m_record.line); }
    qsizetype size() const { return m_record.count; }
    QByteArrayView values() const;
    quint8 value(qsizetype index) const { return quint8(values()[index]); }
    NumberPlace place(qsizetype index) const;
    // The places of the numbers first..first+count-1, found in one walk.
    QList<NumberPlace> places(qsizetype first, qsizetype count) const;

    // C only. The numbers per innermost pair of braces when every pair holds
    // as many and no number stands outside one (5 for font[][5], the whole
    // table for font[]); 0 otherwise.
    int groupSize() const;
    // Pairs of braces around each number: 1 for font[], 2 for font[][5].
    int depth() const { return m_record.depth; }
    // What stands in the first brackets of the declaration ("96", "", "N*5");
    // nothing when the declaration has no brackets to read.
    std::optional<QByteArrayView> sizeText() const;
    qsizetype sizeOffset() const { return qsizetype(m_record.nameStart) + m_record.sizeDistance; }
    qsizetype nameStart() const { return m_record.nameStart; }
    bool hasPreprocessorLines() const { return m_record.flags & TableRecord::Preprocessor; }
    // Whether a plain build of the file compiles this table as it is read:
    // it stands in no branch of an #if such a build passes over, and reads
    // the branches a build takes inside its initializer.
    bool inBuild() const { return !(m_record.flags & TableRecord::OtherBranch); }
    // The first operand that is no byte value, where one stands in the
    // table: "Zeile 7: -1 ist kein Byte".
    std::optional<QString> oddValue() const;

    // C: the values in the initializer before the table's braces, as
    // written, where the table is a struct's member ("5", "7", "32").
    QList<QByteArrayView> leadingValues() const;

    // The line of a place in the file, from 1.
    int lineAt(qsizetype offset) const;
    const QByteArray &bytes() const { return m_bytes; }

private:
    friend class FoundTables;
    qsizetype nextNumber(qsizetype from) const;
    qsizetype skipCSpace(qsizetype from) const;
    NumberPlace numberAt(qsizetype offset) const;
    NumberForm usualForm() const;

    QByteArray m_bytes;
    QByteArray m_allValues;
    QList<quint32> m_allCheckpoints;
    TableRecord m_record;
    OddValue m_odd;
    // In the order of the file.
    QList<SkippedBranch> m_skippedBranches;
};
