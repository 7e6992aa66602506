// A fresh folder for one test, removed with everything in it at the end, and helpers
// that move the settings stores into it.
#ifndef ZK_TEST_SUPPORT_TEMPFOLDER_H
#define ZK_TEST_SUPPORT_TEMPFOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zktest {

class TempFolder {
public:
    TempFolder()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "zktest.XXXXXX").string();
        if (char *made = ::mkdtemp(templ.data()))
            m_path = made;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }
    std::filesystem::path operator/(const std::string &name) const
    {
        return std::filesystem::path(m_path) / name;
    }

    void write(const std::string &name, const std::string &bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string &name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string m_path;
};

// Points both settings stores (and with them the cipher's key file) at folders of a
// TempFolder for as long as it lives.
class MovedRegistry {
public:
    explicit MovedRegistry(const TempFolder &folder)
        : m_user(folder.file("user")), m_machine(folder.file("machine"))
    {
        ::setenv("ZK_REGISTRY_USER_DIR", m_user.c_str(), 1);
        ::setenv("ZK_REGISTRY_MACHINE_DIR", m_machine.c_str(), 1);
    }
    ~MovedRegistry()
    {
        ::unsetenv("ZK_REGISTRY_USER_DIR");
        ::unsetenv("ZK_REGISTRY_MACHINE_DIR");
    }
    const std::string &userDir() const { return m_user; }
    const std::string &machineDir() const { return m_machine; }

private:
    std::string m_user;
    std::string m_machine;
};

} // namespace zktest

#endif
