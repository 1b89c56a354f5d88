#include "data/Sqlite.h"

#include "data/BankError.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace sqlite {
namespace {

// Another copy of the program may hold the file for a moment.
constexpr int kBusyTimeoutMs = 2000;

QString fileLabel(const QString& path) {
    return QFileInfo(path).fileName();
}

QString describe(int code, const QString& detail, const QString& path) {
    const QString file = fileLabel(path);
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("The question bank %1 is damaged or is not a question bank.")
            .arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("The question bank %1 is damaged (%2).").arg(file, detail);
    case SQLITE_READONLY:
        return QStringLiteral("The question bank %1 cannot be written: the file or its folder "
                              "is read-only.")
            .arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The question bank %1 is in use by another program. Close it and "
                              "try again.")
            .arg(file);
    case SQLITE_CANTOPEN:
        return QStringLiteral("The question bank %1 cannot be opened (%2).").arg(file, detail);
    case SQLITE_FULL:
        return QStringLiteral("The question bank %1 cannot be written: the disk is full.")
            .arg(file);
    case SQLITE_IOERR:
        return QStringLiteral("The question bank %1 could not be read or written (%2).")
            .arg(file, detail);
    default:
        break;
    }
    if (detail.startsWith(QLatin1String("no such table: ")))
        return QStringLiteral("The question bank %1 has no table %2.").arg(file, detail.mid(15));
    if (detail.startsWith(QLatin1String("no such column: ")))
        return QStringLiteral("The question bank %1 has no column %2.").arg(file, detail.mid(16));
    return QStringLiteral("The question bank %1 cannot be used: %2.").arg(file, detail);
}

// A bank in WAL mode is read through two side files beside it, its log (-wal) and the
// log's index (-shm). A reader who may not create them (the folder is read-only, or the
// bank is and they are not there yet) is refused even a read with one of these codes.
bool sideFilesRefused(int code) {
    switch (code) {
    case SQLITE_READONLY_DIRECTORY:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_CANTLOCK:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

// Opened as immutable, the bank is read as a plain file: no side file, no lock, and no
// write, ever. Only a URI can say so.
QByteArray immutableUri(const QString& path) {
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    return uri.toEncoded();
}

// A write-ahead log or a rollback journal beside the bank may hold what the file alone
// does not say yet.
bool sideFileBeside(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-wal")) ||
           QFileInfo::exists(path + QStringLiteral("-journal"));
}

// Reading the schema proves the file is an SQLite database before anything else; returns
// SQLite's code and the number of schema objects.
int readSchema(sqlite3* db, int& objects) {
    int code = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return code;
    sqlite3_stmt* count = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(count);
        if (code == SQLITE_ROW) {
            objects = sqlite3_column_int(count, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(count);
    return code;
}

} // namespace

void Database::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

Database::~Database() = default;

Database Database::connect(const QString& path, const QByteArray& name, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw, path);
    if (code != SQLITE_OK)
        db.fail(code);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

Database Database::open(const QString& path, Mode mode) {
    if (mode != Mode::CreateNew && !QFileInfo::exists(path)) {
        throw data::BankError(QStringLiteral("The question bank %1 was not found in the folder %2.")
                                  .arg(fileLabel(path), QFileInfo(path).absolutePath()));
    }
    if (mode == Mode::Glance) {
        if (!sideFileBeside(path)) {
            // Opened for writing, a bank in WAL mode makes its log and shared-memory files
            // and removes them again on closing: work and disk traffic a glance need not do.
            Database reader =
                connect(path, immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            int objects = 0;
            const int code = readSchema(reader.handle(), objects);
            if (code != SQLITE_OK)
                reader.fail(code);
            if (objects == 0)
                throw data::BankError(
                    QStringLiteral("The question bank %1 is empty: it holds no tables.")
                        .arg(fileLabel(path)));
            return reader;
        }
        mode = Mode::ReadWrite;
    }
    // A bank the user may not write is opened read-only by SQLite itself: every read
    // works, every write is refused as read-only.
    Database db =
        connect(path, path.toUtf8(),
                SQLITE_OPEN_READWRITE | (mode == Mode::CreateNew ? SQLITE_OPEN_CREATE : 0));
    int objects = 0;
    int code = readSchema(db.handle(), objects);
    if (mode == Mode::ReadWrite && sideFilesRefused(code)) {
        // Nobody can write the bank from here, so nobody needs its log: it is read as it
        // stands (a read-only share, a folder the user may only read).
        Database reader = connect(path, immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (readSchema(reader.handle(), objects) == SQLITE_OK) {
            db = std::move(reader);
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK)
        db.fail(code);
    // An empty file (or a database without tables) passes for an empty database; it is
    // named as what it is rather than by the first table someone looks for.
    if (mode == Mode::ReadWrite && objects == 0)
        throw data::BankError(QStringLiteral("The question bank %1 is empty: it holds no tables.")
                                  .arg(fileLabel(path)));
    return db;
}

void Database::fail(int code) const {
    QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_.get())) : QString();
    if (detail.isEmpty())
        detail = QString::fromUtf8(sqlite3_errstr(code));
    throw data::BankError(describe(code, detail, path_));
}

void Database::exec(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_exec(db_.get(), text.constData(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

Statement Database::prepare(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db_.get(), text.constData(), static_cast<int>(text.size()),
                                        &raw, nullptr);
    Statement statement(*this, raw, sql);
    if (code != SQLITE_OK)
        fail(code);
    return statement;
}

QVariant Database::scalar(const QString& sql) {
    Statement statement = prepare(sql);
    return statement.step() ? statement.value(0) : QVariant();
}

QString Database::fileName() const {
    return fileLabel(path_);
}

QStringList Database::columns(const QString& table) {
    Statement info = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    info.bind(1, table);
    QStringList names;
    while (info.step())
        names << info.value(0).toString();
    return names;
}

bool Database::isReadOnly() const {
    return sqlite3_db_readonly(db_.get(), "main") == 1;
}

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::Statement(const Database& owner, sqlite3_stmt* statement, QString sql)
    : owner_(&owner), stmt_(statement), sql_(std::move(sql)) {}

Statement::~Statement() = default;

Statement& Statement::bind(int position, const QVariant& value) {
    int code = SQLITE_OK;
    sqlite3_stmt* s = stmt_.get();
    if (value.isNull()) {
        code = sqlite3_bind_null(s, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            code = sqlite3_bind_int64(s, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            code = sqlite3_bind_double(s, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            code = sqlite3_bind_blob64(s, position, bytes.constData(),
                                       static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            code = sqlite3_bind_text64(s, position, text.constData(),
                                       static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
            break;
        }
        }
    }
    if (code != SQLITE_OK)
        owner_->fail(code);
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(stmt_.get());
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_.get());
    owner_->fail(code);
}

void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_.get());
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_.get(), column));
}

QString Statement::columnTable(int column) const {
    return QString::fromUtf8(sqlite3_column_table_name(stmt_.get(), column));
}

QString Statement::columnOrigin(int column) const {
    return QString::fromUtf8(sqlite3_column_origin_name(stmt_.get(), column));
}

QVariant Statement::value(int column) const {
    sqlite3_stmt* s = stmt_.get();
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(s, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(s, column)));
    }
    default:
        return QVariant();
    }
}

qlonglong Statement::integer(int column) const {
    return static_cast<qlonglong>(sqlite3_column_int64(stmt_.get(), column));
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_.get(), column);
}

QByteArrayView Statement::utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    return QByteArrayView(text, sqlite3_column_bytes(stmt_.get(), column));
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.exec(QStringLiteral("ROLLBACK"));
        } catch (const data::BankError&) {
            // Nothing more can be done for a failed rollback; the write did not happen.
        }
    }
}

void Transaction::commit() {
    db_.exec(QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace sqlite
