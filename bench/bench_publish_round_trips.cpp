// The publish of the shipped sample's server files to one FTP location on a loopback server that
// answers every command 50 ms late, as a server some way off does: wall time, the commands the
// server received and the logins among them (one per connection). A first publish (an empty
// folder) and a republish of the same build (the record fetched, current files skipped) are timed
// apart, each to a server that lists MLST in FEAT, which describes each placed file, and to one
// that does not, where STAT of the file's path describes it. Goal: a first publish within 3 s
// and 60 commands. The same publishes go to the loopback sshd through a relay that holds each of
// its answers 50 ms, counting the server's round trips (where sshd cannot run, they are skipped
// with the reason).
#include "bench_rounds.h"
#include "builder/app_command_line.h"
#include "builder/project_builder.h"
#include "builder/unattended_build.h"
#include "foundation/app_context.h"
#include "project/rv_build_data.h"
#include "project/upload_location.h"
#include "screens/screen_model_kinds.h"
#include "tests/builder/support/loopback_servers.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kReplyDelayMs = 50;

// A builder whose log goes nowhere.
class CQuietBuilder final : public CProjectBuilder {
public:
    void LogLine(const std::string& text) override { m_strLog += text + "\n"; }
    std::string m_strLog;
};

// The sample built once (its server files in the project's output folder) and a slow FTP server
// with an empty root.
class CPublishSandbox {
public:
    CPublishSandbox()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            fs::create_directories(m_root.Path() / name);
            ::setenv(name, (m_root.Path() / name).c_str(), 1);
        }
        ::unsetenv("DISPLAY");
        fs::create_directories(m_root.Path() / "prog");
        fs::copy(TestSourceDir() + "/data", m_root.Path() / "prog" / "data", fs::copy_options::recursive);
        m_context.SetSettingsFolder((m_root.Path() / "settings").string());
        m_context.SetInstallFolder((m_root.Path() / "prog" / "data").string());
        RegisterScreenModelKinds();
        fs::create_directories(m_root.Path() / "project");
        const fs::path project = m_root.Path() / "project" / "Sample Product.rv2";
        fs::copy_file(fs::path(TestSourceDir()) / "data/Samples/Sample Product/Sample Product.rv2", project);
        CAppCommandLine commandLine({"/BUILD", project.string()});
        commandLine.Parse();
        if (RunUnattendedBuild(commandLine) != 0)
            Fail("the sample does not build");
        for (const bool offersMlst : {false, true}) {
            SFtpServerOptions options;
            options.replyDelayMs = kReplyDelayMs;
            options.offerMlst = offersMlst;
            std::string reason;
            fs::create_directories(Root(offersMlst));
            if (m_servers[offersMlst].Start(Root(offersMlst).parent_path(), Root(offersMlst), options,
                                                &reason) != EServerStart::Started)
                Fail("no FTP server: " + reason);
        }
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = "FTP Server";
        location->m_nUploadMethod = CUploadLocation::MethodFTP;
        location->m_strLocation = "127.0.0.1/sample product/updates/";
        location->m_nTimeout = 20;
        m_build.m_aUploadLocations.push_back(std::move(location));
        StartSsh();
    }

    // One publish to the server that lists MLST or the other: seconds, commands and
    // logins it took.
    void Publish(bool offersMlst, double& seconds, size_t& commands, size_t& logins)
    {
        const CLoopbackFtpServer& server = m_servers[offersMlst];
        CUploadLocation& location = *m_build.m_aUploadLocations.front();
        location.m_nPort = int32_t(server.GetPort());
        location.m_strUsername = server.GetOptions().user;
        location.m_strPassword = server.GetOptions().password;
        const size_t before = server.CountCommands(), loginsBefore = server.CountCommands("USER ");
        seconds = PublishTo(m_build);
        commands = server.CountCommands() - before;
        logins = server.CountCommands("USER ") - loginsBefore;
    }
    void EmptyServerFolder(bool offersMlst) { fs::remove_all(Root(offersMlst) / "sample product"); }

    // Why no SFTP publish can be timed; empty when one can.
    const std::string& SshUnavailable() const { return m_strSshUnavailable; }
    // One publish to the slow SFTP server: seconds and the server's round trips it took.
    void PublishBySftp(double& seconds, size_t& roundTrips)
    {
        const size_t before = m_pRelay->CountRoundTrips();
        seconds = PublishTo(m_sftpBuild);
        roundTrips = m_pRelay->CountRoundTrips() - before;
    }
    void EmptySftpFolder() { fs::remove_all(m_ssh.GetHome() / "sample product"); }

private:
    static void Fail(const std::string& why)
    {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::exit(1);
    }

    double PublishTo(CRVBuildData& build)
    {
        build.UpdateSignature();
        CQuietBuilder builder;
        builder.SetServerFileName("sampleproduct");
        builder.SetProjectBuildData(&build);
        const auto start = std::chrono::steady_clock::now();
        const int32_t result = builder.PublishServerFiles(
            &build, (m_root.Path() / "project" / "Output").string() + "\\sampleproduct");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != 0)
            Fail("the publish failed:\n" + builder.m_strLog);
        return seconds;
    }

    // sshd behind the slow relay, its host key known under the relay's port.
    void StartSsh()
    {
        std::string reason;
        if (m_ssh.Start(m_sshWork.Path(), &reason) != EServerStart::Started) {
            m_strSshUnavailable = "no SFTP server: " + reason;
            return;
        }
        m_pRelay = std::make_unique<CSlowRelay>(m_ssh.GetPort(), std::chrono::milliseconds(kReplyDelayMs));
        fs::create_directories(m_root.Path() / "settings");
        std::ofstream(m_root.Path() / "settings" / "known_hosts") << m_ssh.GetKnownHostsLine(m_pRelay->GetPort())
                                                                  << "\n";
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = "SFTP Server";
        location->m_nUploadMethod = CUploadLocation::MethodSFTP;
        location->m_strLocation = "127.0.0.1" + m_ssh.GetHome().string() + "/sample product/updates/";
        location->m_nPort = int32_t(m_pRelay->GetPort());
        location->m_nTimeout = 20;
        location->m_strUsername = m_ssh.GetUser();
        location->m_strPassword = m_ssh.GetPassword();
        m_sftpBuild.m_aUploadLocations.push_back(std::move(location));
    }

    fs::path Root(bool offersMlst) const
    {
        return m_root.Path() / (offersMlst ? "ftp-mlst" : "ftp") / "root";
    }

    CScratchFolder m_root;
    CAppContext m_context;
    ScopedService<CAppContext> m_contextScope{m_context};
    CLoopbackFtpServer m_servers[2];  // without MLST, with it
    CRVBuildData m_build;
    CScratchFolder m_sshWork;  // made before the sandbox's own temporary folder: sshd's user reads it
    CLoopbackSshServer m_ssh;
    std::unique_ptr<CSlowRelay> m_pRelay;
    std::string m_strSshUnavailable;
    CRVBuildData m_sftpBuild;
};

CPublishSandbox& Sandbox()
{
    static CPublishSandbox sandbox;
    return sandbox;
}

void Report(benchmark::State& state, double seconds, size_t commands, size_t logins)
{
    state.SetIterationTime(seconds);
    state.counters["commands"] = double(commands);
    state.counters["logins"] = double(logins);
}

// Argument: 1 for the server that lists MLST in FEAT, 0 for the other.
void BM_FirstPublishToSlowFtpServer(benchmark::State& state)
{
    const bool offersMlst = state.range(0) != 0;
    for (auto _ : state) {
        Sandbox().EmptyServerFolder(offersMlst);
        double seconds = 0;
        size_t commands = 0, logins = 0;
        Sandbox().Publish(offersMlst, seconds, commands, logins);
        Report(state, seconds, commands, logins);
    }
}
BENCHMARK(BM_FirstPublishToSlowFtpServer)
    ->ArgName("mlst")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRounds(3));

void BM_RepublishToSlowFtpServer(benchmark::State& state)
{
    const bool offersMlst = state.range(0) != 0;
    double seconds = 0;
    size_t commands = 0, logins = 0;
    Sandbox().Publish(offersMlst, seconds, commands, logins);
    for (auto _ : state) {
        Sandbox().Publish(offersMlst, seconds, commands, logins);
        Report(state, seconds, commands, logins);
    }
}
BENCHMARK(BM_RepublishToSlowFtpServer)
    ->ArgName("mlst")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRounds(3));

void BM_FirstPublishToSlowSftpServer(benchmark::State& state)
{
    if (!Sandbox().SshUnavailable().empty()) {
        state.SkipWithError(Sandbox().SshUnavailable().c_str());
        return;
    }
    for (auto _ : state) {
        Sandbox().EmptySftpFolder();
        double seconds = 0;
        size_t roundTrips = 0;
        Sandbox().PublishBySftp(seconds, roundTrips);
        state.SetIterationTime(seconds);
        state.counters["round_trips"] = double(roundTrips);
    }
}
BENCHMARK(BM_FirstPublishToSlowSftpServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));

void BM_RepublishToSlowSftpServer(benchmark::State& state)
{
    if (!Sandbox().SshUnavailable().empty()) {
        state.SkipWithError(Sandbox().SshUnavailable().c_str());
        return;
    }
    double seconds = 0;
    size_t roundTrips = 0;
    Sandbox().PublishBySftp(seconds, roundTrips);
    for (auto _ : state) {
        Sandbox().PublishBySftp(seconds, roundTrips);
        state.SetIterationTime(seconds);
        state.counters["round_trips"] = double(roundTrips);
    }
}
BENCHMARK(BM_RepublishToSlowSftpServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));

} // namespace
