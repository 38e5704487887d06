/*
 * Checks number formatting, rounding, flooring, 16-bit addition, character lookup and random draws
 * against fixed expectations, without creating an application object. Each slot ending in _data
 * fills a table, and the slot of the same name without that ending runs once per row.
 */
#include "platform/Conversions.h"
#include "platform/Random.h"
#include "platform/RuntimeError.h"

#include <QTest>
#include <limits>

class ConversionsTest : public QObject {
    Q_OBJECT
private slots:
    void numberText_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Zero counts as non-negative, so it too gets the blank that stands where a minus sign
        // would.
        QTest::newRow("zero") << 0 << " 0";
        QTest::newRow("positive") << 25 << " 25";
        QTest::newRow("negative") << -3 << "-3";
    }
    void numberText() {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(platform::numberText(value), text);
    }

    void roundToInt32_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("half up to even") << 7507.5 << 7508;
        // A tie goes to the even neighbour; adding a half and flooring would give 7523 here.
        QTest::newRow("half down to even") << 7522.5 << 7522;
        QTest::newRow("negative half") << -2.5 << -2;
        QTest::newRow("below half") << 11069.4 << 11069;
        // The value exceeds the largest int yet rounds back to it, so it must not raise.
        QTest::newRow("top of range") << 2147483647.4 << std::numeric_limits<int>::max();
    }
    void roundToInt32() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(platform::roundToInt32(value), rounded);
    }

    void floorGoesDown() {
        QCOMPARE(platform::floorToInt32(-0.3), -1);
        QCOMPARE(platform::floorToInt32(13359.999), 13359);
        QCOMPARE(platform::floorToInt32(0.0), 0);
    }

    void overflowRaisesTheRuntimeError() {
        // True only for a RuntimeError numbered 6; a normal return gives false.
        auto raises = [](auto f) {
            try {
                f();
            } catch (const platform::RuntimeError& e) {
                return e.number == 6;
            }
            return false;
        };
        // The tie rounds to the even 2147483648, one past the largest int.
        QVERIFY(raises([] { platform::roundToInt32(2147483647.5); }));
        QVERIFY(raises([] { platform::floorToInt32(-2147483649.0); }));
        QVERIFY(raises([] { platform::addInt16(32767, 1); }));
        QVERIFY(raises([] { platform::addInt16(-32768, -1); }));
        QCOMPARE(platform::addInt16(32766, 1), std::int16_t(32767));
    }

    void chrGivesTheCharacter() { QCOMPARE(platform::chr(34), QStringLiteral("\"")); }

    void randomStaysInUnitRangeAndFollowsItsSeed() {
        platform::Random a;
        platform::Random b;
        a.randomize(43200.5f);
        b.randomize(43200.5f);
        double sum = 0;
        for (int i = 0; i < 100000; ++i) {
            const float r = a.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            QCOMPARE(r, b.next());
            sum += r;
        }
        QVERIFY(qAbs(sum / 100000 - 0.5) < 0.01);
        // Both generators have made the same 100000 draws, so only the new seed can part them.
        b.randomize(43203.5f);
        QVERIFY(a.next() != b.next());
    }
};

QTEST_APPLESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
