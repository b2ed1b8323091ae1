#include "online/TimeServiceMonitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Settings.h"
#include "engine/SystemClock.h"
#include "engine/TimeSpan.h"
#include "scene/OutsideServices.h"
#include "sdk/HttpTimeServiceClient.h"
#include "sdk/ServiceQueue.h"
#include "sdk/TimeServiceClient.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedHttpServer.h"

namespace game {
namespace {

using engine::DateTime;
using engine::LogLevel;
using engine::TimeSpan;

// A bound on waiting for a loopback answer: far beyond what one takes, so only a fault reaches it.
constexpr std::chrono::seconds kAnswerBound{10};

// A time service that answers from a script, through the queue like every service: each request gets the
// next scripted answer (the last one repeats); Never leaves it unanswered.
class ScriptedTimeService : public sdk::TimeServiceClient {
public:
    enum class Reply { Good, NetworkError, Never };

    ScriptedTimeService(sdk::ServiceQueue& queue, engine::Engine& engine) : queue_(queue), engine_(engine) {}

    void Get(const std::string& url, AnswerCallback onAnswer) override {
        urls.push_back(url);
        requestTimes.push_back(engine_.GetTime().GameTime());
        const Reply reply = script.empty() ? Reply::Good : script[std::min(urls.size(), script.size()) - 1];
        if (reply == Reply::Good) {
            queue_.Post([onAnswer, body = goodBody] { onAnswer(sdk::WebAnswer::Body(body)); });
        } else if (reply == Reply::NetworkError) {
            queue_.Post(
                [onAnswer] { onAnswer(sdk::WebAnswer::Error("Cannot connect to destination host")); });
        }
    }

    std::vector<Reply> script;
    std::string goodBody = R"({"datetime":"2024-05-01T12:00:00.123456+02:00"})";
    std::vector<std::string> urls;
    std::vector<double> requestTimes;  // game time of each request

private:
    sdk::ServiceQueue& queue_;
    engine::Engine& engine_;
};

class TimeServiceMonitorTest : public testsupport::EngineFixture {
protected:
    TimeServiceMonitorTest() {
        frameStart_ = GetEngine().OnFrameStart(
            [this] { queue.DeliverDue(GetTime().FrameCount(), GetTime().UnscaledTime()); });
    }

    // The scene holds one monitor; the first frame (its Start) has run when this returns.
    TimeServiceMonitor& Build(sdk::TimeServiceClient& client,
                              const std::string& defaultHost = "http://default") {
        TimeServiceMonitor* made = nullptr;
        LoadScene([&](engine::Scene& scene) {
            made = &scene.CreateObject("TimeServiceMonitor").AddComponent<TimeServiceMonitor>();
            made->timeService = &client;
            made->defaultHost = defaultHost;
        });
        RunFrames(1, kStep);
        startTime_ = GetTime().GameTime();
        return *made;
    }

    // Request times relative to the monitor's start.
    std::vector<double> SinceStart(const std::vector<double>& times) const {
        std::vector<double> relative;
        for (double time : times) {
            relative.push_back(time - startTime_);
        }
        return relative;
    }

    // Waits (bounded) until a request's thread hands its answer over, then runs the frame that delivers
    // it and lets the waiting request resume.
    bool DeliverWorkerAnswer() {
        const bool arrived = queue.WaitForWorkerAnswer(kAnswerBound);
        RunFrames(1, kShortStep);
        return arrived;
    }

    // Whole quarters of a second, so that game time adds up exactly.
    static constexpr float kStep = 0.25f;
    // Frames for single requests, short enough that the polling's first request (1 s) stays away.
    static constexpr float kShortStep = 0.01f;

    sdk::ServiceQueue queue;

private:
    engine::Connection frameStart_;
    double startTime_ = 0.0;
};

TEST_F(TimeServiceMonitorTest, EachRequestPeriodFollowsTheLastAnswerThatArrived) {
    using Reply = ScriptedTimeService::Reply;
    struct Case {
        const char* name;
        std::vector<Reply> script;
        std::vector<double> expected;  // seconds after start
    };
    const Case cases[] = {
        {"working network", {Reply::Good}, {1, 11, 51, 91, 131}},
        {"network errors", {Reply::NetworkError}, {1, 11, 21, 31, 41, 51}},
        {"no answer at all", {Reply::Never}, {1, 11, 21, 31, 41, 51}},
        {"an error after a good answer",
         {Reply::Good, Reply::Good, Reply::NetworkError},
         {1, 11, 51, 91, 101, 111}},
        {"a good answer after errors", {Reply::NetworkError, Reply::Good}, {1, 11, 21, 61, 101, 141}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTimeService service(queue, GetEngine());
        service.script = c.script;
        engine::LogCapture log;
        TimeServiceMonitor& monitor = Build(service);
        RunFrames(static_cast<int>(c.expected.back() / kStep) + 2, kStep);
        EXPECT_EQ(SinceStart(service.requestTimes), c.expected);
        EXPECT_EQ(monitor.realTimeVerified, c.script.back() == Reply::Good);
        EXPECT_EQ(monitor.refreshTime, c.script.back() == Reply::Good ? 40 : 10);
        EXPECT_EQ(service.urls.front(), "http://default/api/ip");
        GetScene().Destroy(monitor.GetGameObject());
        RunFrames(1, kStep);
    }
}

TEST_F(TimeServiceMonitorTest, DeviceClockAgainstTheServiceTimeWithFourHundredMinutesEitherWay) {
    struct Case {
        const char*
            local;  // the device's local and UTC time on 2024-05-01, against a service time of 12:00:00
        const char* utc;
        bool before;
        bool after;
    };
    const Case cases[] = {
        // Local time more than 400 minutes later: wrong only when UTC is later too.
        {"19:00:00", "17:00:00", false, false},
        {"19:00:00", "17:00:00", true, true},
        {"19:00:00", "19:00:00", false, true},
        {"18:40:01", "18:40:01", false, true},
        // Within the tolerance (both ends included): right, whatever the UTC time says.
        {"18:30:00", "16:30:00", true, false},
        {"18:40:00", "18:40:00", true, false},
        {"05:20:00", "05:20:00", true, false},
        {"12:00:00", "23:00:00", true, false},
        // Local time more than 400 minutes earlier: wrong only when UTC is earlier too.
        {"05:00:00", "05:30:00", false, false},
        {"05:00:00", "05:30:00", true, true},
        {"05:00:00", "05:00:00", false, true},
        {"05:19:59", "05:19:59", false, true},
    };
    ScriptedTimeService service(queue, GetEngine());
    TimeServiceMonitor& monitor = Build(service);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " local, " + c.utc + " UTC");
        const DateTime local = *DateTime::Parse(std::string("2024-05-01T") + c.local);
        const DateTime utc = *DateTime::Parse(std::string("2024-05-01T") + c.utc);
        GetClock().Set(local);
        GetClock().SetUtcOffset(local - utc);
        monitor.deviceTimeWrong = c.before;
        monitor.realTimeVerified = false;
        monitor.GetRealTimeOnce();
        RunFrames(1, kShortStep);
        EXPECT_EQ(monitor._currentDateTime, DateTime(2024, 5, 1, 12, 0, 0));
        EXPECT_EQ(monitor.deviceTimeWrong, c.after);
        EXPECT_TRUE(monitor.realTimeVerified);
    }
}

TEST_F(TimeServiceMonitorTest,
       AnUnreadableFirstAnswerComparesWithTheTimeAtCreationAndEdgeDatesDoNotOverflow) {
    engine::LogCapture log;
    ScriptedTimeService service(queue, GetEngine());
    GetClock().Set(DateTime(2024, 5, 1, 12, 0, 0));
    TimeServiceMonitor& monitor = Build(service);
    EXPECT_EQ(monitor._currentDateTime, DateTime(2024, 5, 1, 12, 0, 0));
    GetClock().Set(DateTime(2024, 5, 1, 13, 0, 0));
    monitor.deviceTimeWrong = true;
    service.goodBody = R"({"datetime":"soon"})";
    monitor.GetRealTimeOnce();
    RunFrames(1, kShortStep);
    EXPECT_FALSE(monitor.deviceTimeWrong);
    EXPECT_TRUE(monitor.realTimeVerified);

    // Service times at either end of the calendar: the device is far off, and nothing overflows.
    for (const char* datetime : {"9999-12-31T23:59:59", "0001-01-01T00:00:00"}) {
        SCOPED_TRACE(datetime);
        service.goodBody = std::string(R"({"datetime":")") + datetime + "\"}";
        monitor.deviceTimeWrong = false;
        monitor.realTimeVerified = false;
        monitor.GetRealTimeOnce();
        RunFrames(1, kShortStep);
        EXPECT_TRUE(monitor.deviceTimeWrong);
        EXPECT_TRUE(monitor.realTimeVerified);
    }
}

TEST(TimeServiceMonitorParseTest, DateAtTheStartAndTheFirstTimeOfDayAsLocalTime) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"2024-05-01T12:34:56.789012+02:00", DateTime(2024, 5, 1, 12, 34, 56)},
        {"2024-05-01 07:08:09", DateTime(2024, 5, 1, 7, 8, 9)},
        {"2024-05-01T23:59:59-11:00", DateTime(2024, 5, 1, 23, 59, 59)},
        {"2024-02-29T00:00:00Z", DateTime(2024, 2, 29, 0, 0, 0)},
        {" 2024-05-01T12:00:00", std::nullopt},  // the date must open the text
        {"2024-05-01", std::nullopt},
        {"12:00:00", std::nullopt},
        {"2023-02-29T12:00:00", std::nullopt},
        {"2024-13-01T12:00:00", std::nullopt},
        {"2024-05-01T24:00:00", std::nullopt},
        {"2024-05-01T12:60:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = TimeServiceMonitor::ParseDateTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected);
            EXPECT_EQ(parsed->Kind(), engine::DateTimeKind::Local);
        }
    }
}

TEST_F(TimeServiceMonitorTest, AgainstALoopbackServerThatAnswersWellBadlyAndNotAtAll) {
    testsupport::ScriptedHttpServer server;
    sdk::HttpTimeServiceClient client(queue);
    // For the request the server holds: a short time-out, which only that request ever reaches.
    sdk::HttpTimeServiceClient impatientClient(queue, 0.2);
    GetClock().Set(DateTime(2024, 5, 1, 12, 0, 0));
    TimeServiceMonitor& monitor = Build(client, server.Host());
    const DateTime goodTime = DateTime(2024, 5, 1, 12, 30, 0);

    struct Case {
        const char* name;
        int status;  // 0: the server holds the request
        const char* body;
        bool verified;
        DateTime current;
        LogLevel level;
        const char* log;  // the start of the one line logged, or empty
    };
    const Case cases[] = {
        {"a good answer", 200, R"({"datetime":"2024-05-01T12:30:00.5+02:00","unixtime":1})", true, goodTime,
         LogLevel::Info, ""},
        {"not JSON", 200, "<html>busy</html>", false, goodTime, LogLevel::Error,
         "[json.exception.parse_error"},
        {"JSON but no object", 200, "[1,2]", false, goodTime, LogLevel::Error,
         "The time service's answer is not a JSON object"},
        {"no datetime", 200, R"({"utc_datetime":"2024-05-01T10:30:00Z"})", true, goodTime, LogLevel::Warning,
         "Couldn't parse _currentDateTime"},
        {"datetime not a text", 200, R"({"datetime":20240501})", true, goodTime, LogLevel::Warning,
         "Couldn't parse _currentDateTime"},
        {"a date that does not exist", 200, R"({"datetime":"2024-02-30T12:00:00"})", true, goodTime,
         LogLevel::Warning, "Couldn't parse _currentDateTime"},
        {"an HTTP error", 500, "oops", false, goodTime, LogLevel::Error,
         "Error: HTTP/1.1 500 Internal Server Error"},
        {"no answer within the time-out", 0, "", false, goodTime, LogLevel::Error,
         "Error: No answer could be read (timed out or connection closed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status == 0) {
            server.Hold();
            monitor.timeService = &impatientClient;
        } else {
            server.Answer(c.status, c.body);
            monitor.timeService = &client;
        }
        monitor.realTimeVerified = !c.verified;
        engine::LogCapture log;
        monitor.GetRealTimeOnce();
        ASSERT_TRUE(DeliverWorkerAnswer());
        EXPECT_EQ(monitor.realTimeVerified, c.verified);
        EXPECT_EQ(monitor._currentDateTime, c.current);
        if (*c.log == '\0') {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines().front().level, c.level);
            EXPECT_EQ(log.Lines().front().text.rfind(c.log, 0), 0u) << log.Lines().front().text;
        }
    }
    EXPECT_EQ(server.LastPath(), "/api/ip");

    // A host in the settings wins over the default; nobody listens there (a port below 1024, which no
    // test can take).
    const std::string goneHost = "http://127.0.0.1:1";
    monitor.timeService = &client;
    GetEngine().GetSettings().SetString(TimeServiceMonitor::kHostSetting, goneHost);
    EXPECT_EQ(monitor.API_URL(), goneHost + "/api/ip");
    engine::LogCapture log;
    monitor.GetRealTimeOnce();
    ASSERT_TRUE(DeliverWorkerAnswer());
    EXPECT_FALSE(monitor.realTimeVerified);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error: Cannot connect to destination host"));
}

class TimeServiceMonitorInGameTest : public testsupport::GameSceneFixture {};

TEST_F(TimeServiceMonitorInGameTest, TheGameAsksItsLocalServiceAndKeepsOneMonitorAcrossReloads) {
    RunFrames(1);
    TimeServiceMonitor* monitor = TimeServiceMonitor::Instance();
    ASSERT_NE(monitor, nullptr);
    ASSERT_FALSE(Services().TimeServiceHost().empty());
    EXPECT_EQ(monitor->API_URL(), Services().TimeServiceHost() + "/api/ip");
    EXPECT_FALSE(monitor->realTimeVerified);

    // The first request goes out 1 s after start (the period it sets is then known); its answer comes
    // from the stand-in over HTTP.
    for (int frame = 0; frame < 120 && monitor->refreshTime == 0; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(monitor->refreshTime, 10);
    const DateTime before = engine::SystemClock().Now();
    ASSERT_TRUE(Services().Queue().WaitForWorkerAnswer(kAnswerBound));
    RunFrames(1);
    EXPECT_TRUE(monitor->realTimeVerified);
    EXPECT_LE((before - monitor->_currentDateTime).Ticks(), TimeSpan::FromSeconds(2).Ticks());
    EXPECT_LE((monitor->_currentDateTime - engine::SystemClock().Now()).Ticks(), 0);
    // The set device clock is years away from the machine's real time.
    EXPECT_TRUE(monitor->deviceTimeWrong);

    GetScene().Reload();
    RunFrames(2);
    EXPECT_EQ(TimeServiceMonitor::Instance(), monitor);
    EXPECT_EQ(GetScene().FindObjectsOfType<TimeServiceMonitor>().size(), 1u);
    EXPECT_TRUE(monitor->realTimeVerified);
}

}  // namespace
}  // namespace game
