// Publishing readings to a real mosquitto broker: topics and messages of two stations, the
// broker away at start and in the middle, TLS, a refused login.

#include "broker.h"
#include "publish/mqtt_publisher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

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
        broker.freeze();
        QTRY_VERIFY_WITH_TIMEOUT(outage.elapsed() >= 3000, 10000);
        QVERIFY2(publisher.status().waiting > int(MqttPublisher::kWindow),
                 "a hung broker holds the readings in flight and the rest in the queue");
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
        QTRY_COMPARE_WITH_TIMEOUT(numbers(sub, QStringLiteral("out/1/meas")).size() >= next, true,
                                  20000);
        const QList<int> received = numbers(sub, QStringLiteral("out/1/meas"));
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
};

QTEST_GUILESS_MAIN(TestPublish)
#include "test_publish.moc"
