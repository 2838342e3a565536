// Compiled by the tests, never built: with DROP set, the one call it names drops an answer that reports a failure,
// which the build's warnings (an error there) must refuse. Without DROP every answer is taken, and it compiles.
#include <string>

#include "engine/core/xml/iparser.h"
#include "game/base/data/xml_loader.h"
#include "platform/net/tcp.h"
#include "platform/os/file_system.h"

bool TakesEveryAnswer(ormo::IContentHandler& handler, platform::CTcpStream& socket) {
#if DROP == 1
    platform::ReplaceFileNamed("folder", "name", {});
#elif DROP == 2
    ormo::ParseXmlFile("a.xml", handler);
#elif DROP == 3
    zb_skateboarding::ParseXmlFile(handler, "a.xml");
#elif DROP == 4
    socket.Create();
#endif
    return platform::ReplaceFileNamed("folder", "name", {}) && ormo::ParseXmlFile("a.xml", handler) &&
           zb_skateboarding::ParseXmlFile(handler, "a.xml") && socket.Create();
}
