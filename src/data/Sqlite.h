#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over SQLite's C API. Every failure becomes a data::BankError whose
// text names the question bank file and what is wrong with it.
namespace sqlite {

class Statement;

class Database {
public:
    enum class Mode {
        ReadWrite, // an existing bank; never creates a file
        CreateNew, // the bank builder: creates the file
        // A glance at an existing bank: read as the file stands, read-only, when no log or
        // journal waits beside it, so nothing is made, locked or removed in its folder;
        // with one, as ReadWrite, which takes in what the log holds.
        Glance,
    };

    // An existing bank that cannot be written is opened read-only, and as an immutable
    // file when its side files cannot be made either: it can always be read, and every
    // write is refused as read-only (isReadOnly()). Nothing of it is changed.
    static Database open(const QString& path, Mode mode = Mode::ReadWrite);

    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;
    ~Database();

    // Runs one or more statements that return no rows.
    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    // Runs a query and returns the first column of its first row (null when no row).
    QVariant scalar(const QString& sql);

    bool isReadOnly() const;
    const QString& path() const { return path_; }
    // The file's name without its folder, as messages to the user name the bank.
    QString fileName() const;
    // The columns of a table in their stored order, as the bank spells them; empty when
    // there is no such table.
    QStringList columns(const QString& table);
    sqlite3* handle() const { return db_.get(); }

    // Turns SQLite's report into the user's message; used by Statement too.
    [[noreturn]] void fail(int code) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    Database(sqlite3* db, QString path);
    static Database connect(const QString& path, const QByteArray& name, int flags);

    std::unique_ptr<sqlite3, Closer> db_;
    QString path_;
};

class Statement {
public:
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;
    ~Statement();

    // Binds by 1-based position: null, integers, doubles, text and byte arrays.
    Statement& bind(int position, const QVariant& value);
    // Advances to the next row; false when there is none.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The table and the column a result column comes from; empty for expressions.
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    QVariant value(int column) const;
    // A column read straight as an integer (0 for null), for readers of many rows that
    // would otherwise pay for a QVariant per field.
    qlonglong integer(int column) const;
    // A column read straight as a double, every bit of a stored REAL kept.
    double real(int column) const;
    // A text column as its UTF-8 bytes, valid until the next step.
    QByteArrayView utf8(int column) const;

private:
    friend class Database;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    Statement(const Database& owner, sqlite3_stmt* statement, QString sql);

    const Database* owner_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    QString sql_;
};

// Commits when commit() is called; otherwise rolls back when it goes out of scope.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

} // namespace sqlite
