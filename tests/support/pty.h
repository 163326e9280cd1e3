#pragma once
// A pseudo-terminal pair standing in for a serial line: the program opens the
// slave device (/dev/pts/N) through its real serial port, the test side reads
// and writes the master.  The pair keeps a slave descriptor of its own, in raw
// mode, so that the line's settings do not echo bytes back and the master
// stays usable while the program has the port closed.
#include <QString>

namespace jovtest {

class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slaveName() const { return m_slaveName; }
    int masterFd() const { return m_master; }
    // Closes the master (and the pair's own slave descriptor): the line is
    // cut, the program's side sees a hang-up.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slaveName;
};

} // namespace jovtest
