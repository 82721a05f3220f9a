// Publishing readings to a real mosquitto broker: topics and messages of two stations, the
// broker away at start and in the middle, TLS, a refused login; the main window, its dialog
// "Publikování MQTT" and the program's last will; vx52-cli meas --mqtt.

#include "app/dialogs/mqtt_dialog.h"
#include "app/overview/overview_window.h"
#include "bus/bus_poller.h"
#include "broker.h"
#include "measure/measure_rig.h"
#include "port/sim_process.h"
#include "publish/mqtt_publisher.h"
#include "ui/qt_settings_store.h"
#include "ui/value_text.h"
#include "ui_mqtt_dialog.h"
#include "ui_overview_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace vx52;
using namespace vx52::test;
using State = MqttPublisher::State;

namespace {

const QDateTime kBase(QDate(2026, 12, 8), QTime(18, 32, 1, 250), Qt::OffsetFromUTC, 3600);

// Reading number n of a station: its number is OUT 1, so the order can be checked.
Reading numbered(int n, int station = 1) {
    return Reading::at(kBase.addMSecs(100LL * n), static_cast<std::uint8_t>(station),
                       {float(n), 1.5f, -2.25f, 1000.0f}, 5);
}

// OUT 1 of every reading on a topic, in the order received.
QList<int> numbers(Subscriber& sub, const QString& topic) {
    QList<int> out;
    for (const QByteArray& p : sub.payloads(topic))
        out.append(QJsonDocument::fromJson(p).object()[QStringLiteral("out")].toArray()[0].toInt());
    return out;
}

// The readings received, each first arrival kept: a QoS 1 repeat is allowed, a gap or a
// reading overtaking an earlier one is not.
QList<int> firstArrivals(const QList<int>& received) {
    QList<int> out;
    for (int n : received)
        if (!out.contains(n)) out.append(n);
    return out;
}

QList<int> range(int from, int to) {
    QList<int> out;
    for (int n = from; n < to; ++n) out.append(n);
    return out;
}

// The store's entries that turn publishing on, to a broker port under a topic prefix.
QMap<QString, QString> windowSettings(const QString& prefix, int port) {
    return {{QStringLiteral("MQTT/ZAPNUTO"), QStringLiteral("1")},
            {QStringLiteral("MQTT/BROKER"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("MQTT/PORT"), QString::number(port)},
            {QStringLiteral("MQTT/PREDPONA"), prefix}};
}

// Fills "Publikování MQTT" when the menu shows it and presses OK; stillOpen tells whether
// it stayed open (an entry was refused), and then closes it.
void fillDialog(MeasureRig& rig, std::function<void(Ui::Tmqtt&)> fill, bool* stillOpen = nullptr) {
    Tmqtt* dialog = rig.windows->mqtt;
    QTimer::singleShot(0, dialog, [=] {
        fill(*dialog->ui);
        dialog->ui->tl_ok->click();
        if (stillOpen) *stillOpen = dialog->isVisible();
        if (dialog->isVisible()) dialog->reject();
    });
}

int fileMode(const QString& file) {
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VX52_CLI), args);
    Run r;
    if (!p.waitForFinished(30000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestPublish : public QObject {
    Q_OBJECT

    Broker broker;

    MqttSettings plain(const QString& prefix) {
        MqttSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = broker.plain;
        s.prefix = prefix;
        return s;
    }

private slots:
    void initTestCase() {
        QVERIFY2(broker.error.isEmpty(), qPrintable(broker.error));
        QVERIFY2(broker.start(), "the broker did not start; see broker.log");
    }

    void urls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("tls");
        QTest::newRow("host") << "mqtt://broker.local" << "broker.local" << 1883 << "" << "" << false;
        QTest::newRow("all") << "mqtt://op:p%40ss@10.0.0.5:1999" << "10.0.0.5" << 1999 << "op"
                             << "p@ss" << false;
        QTest::newRow("tls") << "mqtts://op@broker" << "broker" << 8883 << "op" << "" << true;
        QTest::newRow("ipv6") << "mqtt://[::1]:1884/" << "::1" << 1884 << "" << "" << false;
        QTest::newRow("http") << "http://broker" << "" << 0 << "" << "" << false;
        QTest::newRow("no host") << "mqtt://:1883" << "" << 0 << "" << "" << false;
        QTest::newRow("path") << "mqtt://broker/topic" << "" << 0 << "" << "" << false;
        QTest::newRow("bad port") << "mqtt://broker:http" << "" << 0 << "" << "" << false;
    }
    void urls() {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QString error;
        const auto s = parseMqttUrl(url, error);
        QCOMPARE(s.has_value(), !host.isEmpty());
        if (!s) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QCOMPARE(s->host, host);
        QTEST(s->port, "port");
        QTEST(s->user, "user");
        QTEST(s->password, "password");
        QTEST(s->tls, "tls");
    }

    void readingsAndLinksOfTwoStations() {
        Subscriber sub(broker, QStringLiteral("two/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("two/ready")));
        auto publisher = std::make_unique<MqttPublisher>(plain(QStringLiteral("two")));
        publisher->publishLink(1, StationLink::Connected);
        publisher->publishLink(2, StationLink::Silent);
        publisher->publish(numbered(0, 1));
        publisher->publish(numbered(1, 2));
        publisher->publish(numbered(2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("two/1/meas")).size(), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("two/2/meas")).size(), 1, 20000);
        QCOMPARE(sub.payloads(QStringLiteral("two/1/meas"))[0],
                 QByteArray(R"({"time":"2026-12-08T18:32:01.250+01:00","out":[0,1.5,-2.25,1000],)"
                            R"("relays":5,"station":1})"));
        QCOMPARE(numbers(sub, QStringLiteral("two/1/meas")), QList<int>({0, 2}));
        QCOMPARE(sub.payloads(QStringLiteral("two/1/state")), QList<QByteArray>{"spojeno"});
        QCOMPARE(sub.payloads(QStringLiteral("two/2/state")), QList<QByteArray>{"bez odezvy"});
        QCOMPARE(sub.payloads(QStringLiteral("two/status")), QList<QByteArray>{"online"});
        QTRY_COMPARE_WITH_TIMEOUT(publisher->status().delivered, 3, 10000);
        QCOMPARE(publisher->status().waiting, 0);
        QCOMPARE(publisher->status().state, State::Connected);

        // The link changes once: one message, not one per reading.
        publisher->publishLink(2, StationLink::CannotOpen);
        publisher->publishLink(2, StationLink::CannotOpen);
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("two/2/state")).size(), 2, 10000);
        QCOMPARE(sub.payloads(QStringLiteral("two/2/state"))[1],
                 QStringLiteral("port nelze otevřít").toUtf8());

        // Links and presence are retained: a subscriber that comes later learns them at once.
        Subscriber late(broker, QStringLiteral("two/+/state"));
        QTRY_COMPARE_WITH_TIMEOUT(late.messages().size(), 2, 10000);
        Subscriber lateStatus(broker, QStringLiteral("two/status"));
        QTRY_COMPARE_WITH_TIMEOUT(lateStatus.payloads(QStringLiteral("two/status")),
                                  QList<QByteArray>{"online"}, 10000);

        // An orderly end says so.
        publisher.reset();
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("two/status")),
                                  (QList<QByteArray>{"online", "offline"}), 10000);
    }

    // The broker is down when the program starts; readings wait, the oldest beyond the
    // queue's room are dropped and counted, the rest arrive in order once it is up.
    void brokerAwayAtStart() {
        Subscriber sub(broker, QStringLiteral("away/#"), QStringLiteral("vx52-test-away"));
        QVERIFY(sub.ready(broker, QStringLiteral("away/ready")));
        broker.stop();
        MqttPublisher publisher(plain(QStringLiteral("away")), 40);
        QSignalSpy changes(&publisher, &MqttPublisher::statusChanged);
        for (int n = 0; n < 100; ++n) publisher.publish(numbered(n));
        QTRY_COMPARE_WITH_TIMEOUT(publisher.status().state, State::Unreachable, 10000);
        QCOMPARE(publisher.status().waiting, 40);
        QCOMPARE(publisher.status().dropped, 60);
        QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), 5000);
        QVERIFY(broker.start());
        QTRY_COMPARE_WITH_TIMEOUT(publisher.status().waiting, 0, 40000);
        QCOMPARE(publisher.status().state, State::Connected);
        QTRY_COMPARE_WITH_TIMEOUT(firstArrivals(numbers(sub, QStringLiteral("away/1/meas"))),
                                  range(60, 100), 20000);
    }

    // Readings every 50 ms; the broker hangs for 3 s with readings in flight, then ends, and
    // is back 10 s after it hung. Reading goes on, and every reading arrives, in order.
    void brokerOutage() {
        Subscriber sub(broker, QStringLiteral("out/#"), QStringLiteral("vx52-test-outage"));
        QVERIFY(sub.ready(broker, QStringLiteral("out/ready")));
        MqttPublisher publisher(plain(QStringLiteral("out")));
        QTRY_COMPARE_WITH_TIMEOUT(publisher.status().state, State::Connected, 10000);
        int next = 0;
        QTimer feed;
        connect(&feed, &QTimer::timeout, this, [&] { publisher.publish(numbered(next++)); });
        feed.start(50);
        QTRY_VERIFY_WITH_TIMEOUT(next >= 20, 10000);
        QElapsedTimer outage;
        outage.start();
        int atStop = next;
        const int atFreeze = next;
        broker.freeze();
        QTRY_VERIFY_WITH_TIMEOUT(outage.elapsed() >= 3000, 10000);
        QVERIFY2(publisher.status().waiting > int(MqttPublisher::kWindow),
                 "a hung broker holds the readings in flight and the rest in the queue");
        atStop = next;
        broker.stop();
        QTRY_COMPARE_WITH_TIMEOUT(publisher.status().state, State::Unreachable, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(outage.elapsed() >= 10000, 15000);
        QVERIFY2(next >= 150, "the readings must go on while the broker is away");
        QVERIFY(broker.start());
        QTRY_COMPARE_WITH_TIMEOUT(publisher.status().state, State::Connected, 40000);
        const int atReturn = next;
        QTRY_VERIFY_WITH_TIMEOUT(next >= atReturn + 10, 10000);
        feed.stop();
        QTRY_COMPARE_WITH_TIMEOUT(publisher.status().waiting, 0, 20000);
        QCOMPARE(publisher.status().dropped, 0);
        // Repeats count once: the last reading may still be on its way when the rest are in.
        QTRY_VERIFY_WITH_TIMEOUT(
            firstArrivals(numbers(sub, QStringLiteral("out/1/meas"))).size() >= next, 20000);
        const QList<int> received = numbers(sub, QStringLiteral("out/1/meas"));
        QString missing;
        for (int n = 0; n < next; ++n)
            if (!received.contains(n)) missing += QString::number(n) + QLatin1Char(' ');
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("missing: %1of %2, broker hung at %3, stopped at %4")
                                .arg(missing)
                                .arg(next)
                                .arg(atFreeze)
                                .arg(atStop)));
        QCOMPARE(firstArrivals(received), range(0, next));
        QVERIFY2(received.size() - next <= int(MqttPublisher::kWindow),
                 "only readings in flight when the broker went may come twice");
    }

    void tls() {
        Subscriber sub(broker, QStringLiteral("tls/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("tls/ready")));
        MqttSettings s = plain(QStringLiteral("tls"));
        s.port = broker.tls;
        s.tls = true;
        s.caFile = broker.file("server.pem");
        {
            MqttPublisher publisher(s);
            publisher.publish(numbered(7));
            QTRY_COMPARE_WITH_TIMEOUT(numbers(sub, QStringLiteral("tls/1/meas")), QList<int>{7},
                                      20000);
        }
        // A certificate the CA file does not vouch for is refused, and the reading waits.
        s.caFile = broker.file("stranger.pem");
        MqttPublisher stranger(s);
        stranger.publish(numbered(8));
        QTRY_COMPARE_WITH_TIMEOUT(stranger.status().state, State::TlsFailed, 20000);
        QVERIFY(!stranger.status().reason.isEmpty());
        QCOMPARE(stranger.status().waiting, 1);
        // Plain MQTT spoken to the TLS listener does not pass for a connection either.
        s.tls = false;
        MqttPublisher unencrypted(s);
        QTRY_VERIFY_WITH_TIMEOUT(unencrypted.status().state != State::Connecting, 20000);
        QVERIFY(unencrypted.status().state != State::Connected);
    }

    void login() {
        Subscriber sub(broker, QStringLiteral("login/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("login/ready")));
        MqttSettings s = plain(QStringLiteral("login"));
        s.port = broker.login;
        s.user = QString::fromLatin1(Broker::kUser);
        s.password = QStringLiteral("spatne");
        {
            MqttPublisher refused(s);
            refused.publish(numbered(1));
            QTRY_COMPARE_WITH_TIMEOUT(refused.status().state, State::LoginRefused, 20000);
            refused.publish(numbered(2));
            QCOMPARE(refused.status().waiting, 2);
        }
        s.password = QString::fromLatin1(Broker::kPassword);
        MqttPublisher accepted(s);
        accepted.publish(numbered(3));
        QTRY_COMPARE_WITH_TIMEOUT(numbers(sub, QStringLiteral("login/1/meas")), QList<int>{3},
                                  20000);
    }
    // ---- The main window ----

    // A good reading of the window and its link state reach the broker; the status bar says
    // the broker takes them.
    void mainWindowPublishes() {
        Subscriber sub(broker, QStringLiteral("win/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("win/ready")));
        MeasureRig rig(windowSettings(QStringLiteral("win"), broker.plain));
        rig.device().OUT1 = 23.456f;
        rig.device().OUT2 = -1.5f;
        rig.device().OUT3 = 0;
        rig.device().OUT4 = 1200;
        rig.device().RELAYS = 0x05;
        rig.read();
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("win/1/meas")).size(), 1, 20000);
        const QJsonObject meas =
            QJsonDocument::fromJson(sub.payloads(QStringLiteral("win/1/meas"))[0]).object();
        QCOMPARE(meas[QStringLiteral("out")].toArray(), QJsonArray({23.456, -1.5, 0, 1200}));
        QCOMPARE(meas[QStringLiteral("relays")].toInt(), 5);
        QCOMPARE(meas[QStringLiteral("station")].toInt(), 1);
        QCOMPARE(QDateTime::fromString(meas[QStringLiteral("time")].toString(), Qt::ISODateWithMs),
                 rig.clock.now());
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("win/1/state")),
                                  QList<QByteArray>{"spojeno"}, 10000);
        QVERIFY(!rig.ui().pa_mqtt->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().pa_mqtt->text(), QStringLiteral("MQTT: spojeno"), 10000);

        // A regulator that stops answering: no readings, and the link says so once it is out.
        rig.line.setFault(sim::Fault::Silent);
        for (int n = 0; n < LinkWatch::kSilentAfter; ++n) rig.read();
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("win/1/state")),
                                  (QList<QByteArray>{"spojeno", "bez odezvy"}), 10000);
        QCOMPARE(sub.payloads(QStringLiteral("win/1/meas")).size(), 1);
    }

    // The overview's stations reach the broker too: each answering station's readings and
    // "spojeno", a silent one's "bez odezvy" from its first missed reading.
    void overviewPublishesEveryStation() {
        Subscriber sub(broker, QStringLiteral("bus/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("bus/ready")));
        auto stored = windowSettings(QStringLiteral("bus"), broker.plain);
        stored[QStringLiteral("PREHLED/STANICE")] = QStringLiteral("1, 5, 9");
        stored[QStringLiteral("PREHLED/PERIODA")] = QStringLiteral("0");
        MeasureRig rig(stored);
        rig.line.addStation(5).setProcessRunning(false);
        rig.line.addStation(9).setProcessRunning(false);
        rig.line.stations().station(5)->tables().MEAS = {50.25f, 1.0f, 2.0f, 3.0f, 0x15, 0};
        rig.line.stations().setSilent(9, true);
        rig.ui().mn_prehled->trigger();
        Tprehled& overview = *rig.windows->prehled;
        overview.ui->tl_spustit->click();
        QTRY_VERIFY_WITH_TIMEOUT(sub.payloads(QStringLiteral("bus/5/meas")).size() >= 2, 20000);
        overview.ui->tl_zastavit->click();
        QVERIFY(QTest::qWaitFor([&] { return !rig.windows->poller().roundRunning(); }, 5000));

        const QJsonObject meas =
            QJsonDocument::fromJson(sub.payloads(QStringLiteral("bus/5/meas"))[0]).object();
        QCOMPARE(meas[QStringLiteral("station")].toInt(), 5);
        QCOMPARE(meas[QStringLiteral("out")].toArray(), QJsonArray({50.25, 1, 2, 3}));
        QCOMPARE(meas[QStringLiteral("relays")].toInt(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(!sub.payloads(QStringLiteral("bus/1/meas")).isEmpty(), 10000);
        QCOMPARE(sub.payloads(QStringLiteral("bus/5/state")), QList<QByteArray>{"spojeno"});
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("bus/9/state")),
                                  QList<QByteArray>{"bez odezvy"}, 10000);
        QVERIFY(sub.payloads(QStringLiteral("bus/9/meas")).isEmpty());
    }

    // A wrong password: the status bar says so, the readings wait, reading goes on.
    void mainWindowWithWrongPassword() {
        auto stored = windowSettings(QStringLiteral("pw"), broker.login);
        stored[QStringLiteral("MQTT/JMENO")] = QString::fromLatin1(Broker::kUser);
        stored[QStringLiteral("MQTT/HESLO")] = QStringLiteral("spatne");
        MeasureRig rig(stored);
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().pa_mqtt->text(),
                                  QStringLiteral("MQTT: broker odmítl jméno nebo heslo"), 20000);
        rig.device().OUT1 = 42.0f;
        rig.read();
        QCOMPARE(rig.values()[0], valueText(42.0f));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().pa_mqtt->text(),
                                  QStringLiteral("MQTT: broker odmítl jméno nebo heslo, čeká 1"),
                                  10000);
        QVERIFY(rig.prompts.asked.isEmpty());
    }

    // Publishing is off until the operator turns it on in "Publikování MQTT"; then the
    // readings go where the dialog says.
    void dialogTurnsPublishingOn() {
        Subscriber sub(broker, QStringLiteral("dlg/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("dlg/ready")));
        MeasureRig rig;
        QVERIFY(rig.ui().pa_mqtt->isHidden());
        fillDialog(rig, [&](Ui::Tmqtt& d) {
            d.check_mqtt->setChecked(true);
            d.ed_host->setText(QStringLiteral("127.0.0.1"));
            d.ed_port->setText(QString::number(broker.plain));
            d.ed_prefix->setText(QStringLiteral("dlg"));
        });
        rig.ui().mn_mqtt->trigger();
        QCOMPARE(rig.settings.entries.value(QStringLiteral("MQTT/ZAPNUTO")), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().pa_mqtt->text(), QStringLiteral("MQTT: spojeno"), 20000);
        rig.read();
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("dlg/1/meas")).size(), 1, 20000);
    }

    void dialogRefusesEntries_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("port 0") << "0" << "broker" << "" << "" << "Port musí";
        QTest::newRow("port text") << "x1883" << "broker" << "" << "" << "Port musí";
        QTest::newRow("no broker") << "1883" << "" << "" << "" << "Zadejte broker";
        QTest::newRow("wildcard") << "1883" << "broker" << "a/+/b" << "" << "Předpona";
        QTest::newRow("empty level") << "1883" << "broker" << "a//b" << "" << "Předpona";
        QTest::newRow("no CA file") << "1883" << "broker" << "" << "/nonexistent/ca.pem"
                                    << "certifikátu CA";
    }
    void dialogRefusesEntries() {
        QFETCH(QString, refusal);
        MeasureRig rig;
        bool stillOpen = false;
        fillDialog(rig, [&](Ui::Tmqtt& d) {
            d.check_mqtt->setChecked(true);
            QFETCH(QString, port);
            QFETCH(QString, host);
            QFETCH(QString, prefix);
            QFETCH(QString, ca);
            d.ed_port->setText(port);
            d.ed_host->setText(host);
            d.ed_prefix->setText(prefix);
            d.check_tls->setChecked(!ca.isEmpty());
            d.ed_ca->setText(ca);
        }, &stillOpen);
        rig.ui().mn_mqtt->trigger();
        QVERIFY(stillOpen);
        QCOMPARE(rig.prompts.asked.size(), 1);
        QVERIFY2(rig.prompts.asked[0].text.contains(refusal), qPrintable(rig.prompts.asked[0].text));
        QVERIFY(!rig.settings.entries.contains(QStringLiteral("MQTT/ZAPNUTO")));
    }

    // The password goes only into the settings file, which nobody else can read.
    void passwordKeptPrivate() {
        MeasureRig rig;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("TevVx52.conf"));
        {
            QFile old(file); // an older store, readable by everyone
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("[GRAF]\nPOCET=300\n");
        }
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        QtSettingsStore store(file);
        AppContext ctx{rig.windows->link(), rig.line, store, rig.prompts, rig.clock, rig.pause,
                        rig.windows->worker()};
        Tmqtt dialog(ctx);
        QVERIFY(dialog.ui->lb_heslo->text().contains(file));
        dialog.show();
        dialog.ui->check_mqtt->setChecked(true);
        dialog.ui->ed_host->setText(QStringLiteral("broker"));
        dialog.ui->ed_jmeno->setText(QStringLiteral("op"));
        dialog.ui->ed_heslo->setText(QStringLiteral("tajne"));
        dialog.ui->tl_ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fileMode(file), 0600);
        QCOMPARE(QtSettingsStore(file).readString(QStringLiteral("MQTT"), QStringLiteral("HESLO"), {}),
                 QStringLiteral("tajne"));
        QCOMPARE(QtSettingsStore(file).readInteger(QStringLiteral("GRAF"), QStringLiteral("POCET"), 0), 300);

        // The program's own store is born private.
        QTemporaryDir config;
        QProcess cliRun;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        cliRun.setProcessEnvironment(env);
        cliRun.start(QStringLiteral(VX52_CLI), {QStringLiteral("--com"), QStringLiteral("8"),
                                                QStringLiteral("probe")});
        QVERIFY(cliRun.waitForFinished(30000));
        QCOMPARE(fileMode(config.filePath(QStringLiteral("TevVx52.conf"))), 0600);

        // A store that cannot be kept private gets no password.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QtSettingsStore unusable(dir.filePath(QStringLiteral("file/TevVx52.conf")));
        AppContext ctx2{rig.windows->link(), rig.line, unusable, rig.prompts, rig.clock, rig.pause,
                        rig.windows->worker()};
        Tmqtt refusing(ctx2);
        refusing.show();
        refusing.ui->ed_heslo->setText(QStringLiteral("tajne"));
        refusing.ui->tl_ok->click();
        QVERIFY(refusing.isVisible());
        QVERIFY(rig.prompts.asked.last().text.contains(QStringLiteral("Heslo se neuloží")));
    }

    // The program killed: the broker tells the subscribers with the last will.
    void lastWillWhenKilled() {
        Subscriber sub(broker, QStringLiteral("will/status"));
        QTemporaryDir home;
        {
            QtSettingsStore store(home.filePath(QStringLiteral("TevVx52.conf")));
            for (auto [key, value] : windowSettings(QStringLiteral("will"), broker.plain).asKeyValueRange())
                if (key.startsWith(QLatin1String("MQTT/")))
                    store.writeString(QStringLiteral("MQTT"), key.mid(5), value);
            store.flush();
        }
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VX52_APP), {});
        QVERIFY(program.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("will/status")),
                                  QList<QByteArray>{"online"}, 60000);
        program.kill();
        program.waitForFinished(10000);
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("will/status")),
                                  (QList<QByteArray>{"online", "offline"}), 20000);
    }

    // ---- vx52-cli ----

    // meas --mqtt of two stations: each reading and link under its own station.
    void cliMeasOfTwoStations() {
        Subscriber sub(broker, QStringLiteral("cli/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("cli/ready")));
        SimProcess one({QStringLiteral("--address"), QStringLiteral("1")});
        SimProcess two({QStringLiteral("--address"), QStringLiteral("2")});
        QVERIFY(one.running() && two.running());
        const QString url = QStringLiteral("mqtt://127.0.0.1:%1").arg(broker.plain);
        for (const auto& [sim, station] : {std::pair{&one, 1}, std::pair{&two, 2}}) {
            const auto r = cli({QStringLiteral("--device"), sim->path(), QStringLiteral("--da"),
                                QString::number(station), QStringLiteral("--mqtt"), url,
                                QStringLiteral("--mqtt-prefix"), QStringLiteral("cli"),
                                QStringLiteral("meas")});
            QCOMPARE(r.status, 0);
        }
        for (int station : {1, 2}) {
            const QString base = QStringLiteral("cli/%1/").arg(station);
            QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(base + QStringLiteral("meas")).size(), 1, 10000);
            const QJsonObject m =
                QJsonDocument::fromJson(sub.payloads(base + QStringLiteral("meas"))[0]).object();
            QCOMPARE(m[QStringLiteral("station")].toInt(), station);
            QCOMPARE(m[QStringLiteral("out")].toArray().size(), 4);
            QCOMPARE(sub.payloads(base + QStringLiteral("state")), QList<QByteArray>{"spojeno"});
        }
        // A line that cannot be opened is a link state too, delivered before the tool ends.
        const auto noLine = cli({QStringLiteral("--device"), QStringLiteral("/nonexistent/tty"),
                                 QStringLiteral("--da"), QStringLiteral("9"), QStringLiteral("--mqtt"),
                                 url, QStringLiteral("--mqtt-prefix"), QStringLiteral("cli"),
                                 QStringLiteral("meas")});
        QCOMPARE(noLine.status, 2);
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("cli/9/state")),
                                  QList<QByteArray>{QStringLiteral("port nelze otevřít").toUtf8()},
                                  10000);
        // A refused login: the reading is printed, the status and the message say it was not
        // delivered.
        const auto refused = cli({QStringLiteral("--device"), one.path(), QStringLiteral("--mqtt"),
                                  QStringLiteral("mqtt://vx52:spatne@127.0.0.1:%1").arg(broker.login),
                                  QStringLiteral("meas")});
        QCOMPARE(refused.status, 3);
        QVERIFY(refused.out.contains("MEAS.OUT1="));
        QVERIFY2(refused.err.contains("refused the user name or password"), refused.err.constData());
    }

    // poll --mqtt: each station's readings under its own topic, in order, and the link of
    // the one that keeps silent.
    void cliPollPublishesEveryStation() {
        Subscriber sub(broker, QStringLiteral("poll/#"));
        QVERIFY(sub.ready(broker, QStringLiteral("poll/ready")));
        SimProcess bus({QStringLiteral("--stations"), QStringLiteral("1,2,3"),
                        QStringLiteral("--silent-stations"), QStringLiteral("3")});
        QVERIFY(bus.running());
        const auto r = cli({QStringLiteral("--device"), bus.path(), QStringLiteral("--mqtt"),
                            QStringLiteral("mqtt://127.0.0.1:%1").arg(broker.plain),
                            QStringLiteral("--mqtt-prefix"), QStringLiteral("poll"),
                            QStringLiteral("poll"), QStringLiteral("1-3"), QStringLiteral("--rounds"),
                            QStringLiteral("4"), QStringLiteral("--period"), QStringLiteral("0")});
        QCOMPARE(r.status, 1); // station 3 never answered
        for (int station : {1, 2}) {
            const QString topic = QStringLiteral("poll/%1/meas").arg(station);
            QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(topic).size(), 4, 10000);
            QStringList times;
            for (const QByteArray& p : sub.payloads(topic)) {
                const QJsonObject m = QJsonDocument::fromJson(p).object();
                QCOMPARE(m[QStringLiteral("station")].toInt(), station);
                times.append(m[QStringLiteral("time")].toString());
            }
            QStringList sorted = times;
            sorted.sort();
            QCOMPARE(times, sorted);
            QCOMPARE(sub.payloads(QStringLiteral("poll/%1/state").arg(station)),
                     QList<QByteArray>{"spojeno"});
        }
        QTRY_COMPARE_WITH_TIMEOUT(sub.payloads(QStringLiteral("poll/3/state")),
                                  QList<QByteArray>{"bez odezvy"}, 10000);
        QVERIFY(sub.payloads(QStringLiteral("poll/3/meas")).isEmpty());
    }
};

QTEST_MAIN(TestPublish)
#include "test_publish.moc"
