#include "core/connection.h"
#include "core/serversetting.h"
#include "core/sysdata.h"
#include "core/ui/tfrmserverpassword.h"
#include "core/ui/tfrmserversettings.h"
#include "support/booktest.h"
#include "support/drive.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <libpq-fe.h>

namespace {

// The value libpq reads for a keyword of the string.
QString keywordOf(const QString& conninfo, const char* keyword) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error);
    QString value;
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val)
            value = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return value;
}

class ServerSettings : public BookTest {
protected:
    void TearDown() override {
        QSettings().remove(QStringLiteral("server"));
        BookTest::TearDown();
    }
};

} // namespace

TEST_F(ServerSettings, SavesAStringOrAServiceButNeverAPasswordOrWhatLibpqCannotRead) {
    EXPECT_EQ(serversetting::load(), QString());
    EXPECT_EQ(serversetting::save(QStringLiteral(" host=/tmp dbname=vesk ")), QString());
    EXPECT_EQ(serversetting::load(), QStringLiteral("host=/tmp dbname=vesk"));
    EXPECT_EQ(serversetting::save(QStringLiteral("vesk")), QString()); // a service name
    EXPECT_EQ(serversetting::load(), QStringLiteral("vesk"));

    for (const char* refused : {"host=a password=secret", "postgresql://shop:secret@host/vesk",
                                "host='unclosed", "nokey= =x"}) {
        EXPECT_FALSE(serversetting::save(QString::fromUtf8(refused)).isEmpty()) << refused;
        EXPECT_EQ(serversetting::load(), QStringLiteral("vesk")) << refused;
    }
    EXPECT_TRUE(serversetting::save(QStringLiteral("host=a password=secret"))
                    .contains(QStringLiteral("不能写密码")));

    EXPECT_EQ(serversetting::save(QString()), QString());
    EXPECT_EQ(serversetting::load(), QString());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("server/conninfo")));
}

TEST_F(ServerSettings, APasswordForThisRunIsQuotedSoThatLibpqReadsItWhole) {
    const QString password = QStringLiteral("it's a \\ 密码 x=y");
    EXPECT_EQ(keywordOf(serversetting::withPassword(QStringLiteral("host=/tmp dbname=v"), password),
                        "password"),
              password);
    const QString service = serversetting::withPassword(QStringLiteral("vesk"), password);
    EXPECT_EQ(keywordOf(service, "service"), QStringLiteral("vesk"));
    EXPECT_EQ(keywordOf(service, "password"), password);
    EXPECT_EQ(keywordOf(serversetting::withPassword(QStringLiteral("postgresql://h/v"), password),
                        "password"),
              password);
    // A tool given the string on its command line gets it without the password.
    QString taken;
    const QString bare = serversetting::withoutPassword(
        serversetting::withPassword(QStringLiteral("host=/tmp dbname=v"), password), &taken);
    EXPECT_EQ(taken, password);
    EXPECT_EQ(keywordOf(bare, "password"), QString());
    EXPECT_EQ(keywordOf(bare, "dbname"), QStringLiteral("v"));
    EXPECT_EQ(keywordOf(bare, "host"), QStringLiteral("/tmp"));
    EXPECT_EQ(keywordOf(serversetting::withoutPassword(QStringLiteral("vesk"), &taken), "service"),
              QStringLiteral("vesk"));
    EXPECT_EQ(taken, QString());
    EXPECT_EQ(
        keywordOf(serversetting::withoutPassword(QStringLiteral("postgresql://u:pw@h/db"), &taken),
                  "dbname"),
        QStringLiteral("db"));
    EXPECT_EQ(taken, QStringLiteral("pw"));
}

// The about box shows every user where the book is: the server's password typed at start-up
// must not be part of it.
TEST_F(ServerSettings, WhereTheBookIsShowsNoPassword) {
    const Connection server = Connection::server(
        serversetting::withPassword(QStringLiteral("host=/tmp dbname=v"), QStringLiteral("秘密")));
    EXPECT_FALSE(server.shownPath().contains(QStringLiteral("秘密")));
    EXPECT_EQ(keywordOf(server.shownPath(), "dbname"), QStringLiteral("v"));
    EXPECT_EQ(keywordOf(server.shownPath(), "host"), QStringLiteral("/tmp"));
    EXPECT_EQ(Connection(QStringLiteral("/a/b/kestdata.db")).shownPath(),
              QDir::toNativeSeparators(QStringLiteral("/a/b/kestdata.db")));
}

TEST_F(ServerSettings, TheWindowTestsAskingForAPasswordAndSavesForTheNextStart) {
    QStringList tested;
    TfrmServerSettings window([&](const QString& conninfo) {
        tested << conninfo;
        return keywordOf(conninfo, "password") == QStringLiteral("pw")
                   ? QString()
                   : serversetting::kPasswordWanted +
                         QStringLiteral("fe_sendauth: no password supplied");
    });
    modal_.expect<TfrmServerSettings>([&](TfrmServerSettings& w) {
        auto& box = drive::find<QLineEdit>(w, QStringLiteral("txtConnInfo"));
        EXPECT_EQ(box.text(), QString());
        drive::type(box, QStringLiteral("host=server dbname=vesk"));
        modal_.expect<TfrmServerPassword>([](TfrmServerPassword& p) {
            drive::type(drive::find<QLineEdit>(p, QStringLiteral("txtPwd")), QStringLiteral("pw"));
            drive::find<QPushButton>(p, QStringLiteral("btnOK")).click();
        });
        drive::find<QPushButton>(w, QStringLiteral("btnTest")).click();
        EXPECT_EQ(messages_.last(), QStringLiteral("连接成功：服务器上的账簿可以使用。"));
        ASSERT_EQ(tested.size(), 2);
        EXPECT_EQ(tested[0], QStringLiteral("host=server dbname=vesk"));
        EXPECT_EQ(keywordOf(tested[1], "password"), QStringLiteral("pw"));

        // Cancelling the password leaves the server's own reason.
        modal_.expect<TfrmServerPassword>([](TfrmServerPassword& p) { p.close(); });
        drive::find<QPushButton>(w, QStringLiteral("btnTest")).click();
        EXPECT_EQ(
            messages_.last(),
            QStringLiteral("连接失败：服务器要求输入密码：fe_sendauth: no password supplied"));

        drive::find<QPushButton>(w, QStringLiteral("btnSave")).click();
        EXPECT_EQ(messages_.last(), QStringLiteral("服务器设置已保存，重新启动程序后生效。"));
    });
    window.showModal();
    modal_.expectAllShown();
    EXPECT_TRUE(window.changed());
    EXPECT_EQ(serversetting::load(), QStringLiteral("host=server dbname=vesk"));
    // The password typed for the test is kept nowhere.
    EXPECT_FALSE(QSettings().value(QStringLiteral("server/conninfo")).toString().contains(u"pw"));
}

TEST_F(ServerSettings, TheWindowRefusesAPasswordInTheStringAndKeepsTheSetting) {
    ASSERT_EQ(serversetting::save(QStringLiteral("service=shop")), QString());
    TfrmServerSettings window([](const QString&) { return QString(); });
    modal_.expect<TfrmServerSettings>([&](TfrmServerSettings& w) {
        auto& box = drive::find<QLineEdit>(w, QStringLiteral("txtConnInfo"));
        EXPECT_EQ(box.text(), QStringLiteral("service=shop"));
        box.clear();
        drive::type(box, QStringLiteral("host=server password=secret"));
        drive::find<QPushButton>(w, QStringLiteral("btnSave")).click();
        EXPECT_TRUE(messages_.last().contains(QStringLiteral("不能写密码")));
        EXPECT_TRUE(w.isVisible());
        box.clear();
        drive::find<QPushButton>(w, QStringLiteral("btnSave")).click();
        EXPECT_EQ(messages_.last(), QStringLiteral("已改为使用本机账簿，重新启动程序后生效。"));
    });
    window.showModal();
    EXPECT_TRUE(window.changed());
    EXPECT_EQ(serversetting::load(), QString());
}
