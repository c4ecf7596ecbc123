/*
 * Turns paths into full addresses on the configured server and passes GET and POST requests to the
 * platform's HTTP client. Both kinds go through one send function, which splits the client's
 * response into an answered and a failed callback. The address lives in OnlineHooks and is read
 * anew for each request, so a change applies to the requests made after it.
 */
#include "farm/network/WebServer.h"

#include <iostream>
#include <stdexcept>

#include "farm/hud/mainmenu/OnlineHooks.h"
#include "platform/Services.h"

namespace farm {

namespace {

std::string withFinalSlash(std::string address) {
    if (!address.ends_with('/'))
        address.push_back('/');
    return address;
}

void send(platform::HttpRequest request, WebServer::Answered answered, WebServer::Failed failed) {
    platform::HttpClient* http = platform::services().http;
    // Services without a network (some tools and tests) fail every request.
    if (http == nullptr) {
        // Here the failure callback runs before get or post returns, not later from the client's
        // poll.
        if (failed)
            failed();
        return;
    }
    // The callbacks move into the closure, so they live as long as the client keeps it.
    http->send(std::move(request), [answered = std::move(answered), failed = std::move(failed)](
                                       const platform::HttpResponse& response) {
        if (response.ok) {
            if (answered)
                answered(response.body);
            return;
        }
        std::cerr << "online: " << response.error << "\n";
        if (failed)
            failed();
    });
}

}  // namespace

std::string WebServer::checkedAddress(std::string_view url) {
    // Stays empty when neither scheme matches, so the host check below also rejects a missing
    // scheme.
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme))
            rest = url.substr(scheme.size());
    }
    const std::size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty() || url.find_first_of(" \t\r\n") != std::string_view::npos)
        throw std::invalid_argument("expected an http:// or https:// address with a host, got \"" +
                                    std::string(url) + "\"");
    return withFinalSlash(std::string(url));
}

void WebServer::setAddress(std::string_view url) {
    // Checked before either setting is written, so a throw leaves both as they were.
    const std::string address = checkedAddress(url);
    OnlineHooks::baseAddress = address;
    OnlineHooks::siteAddress = address;
}

std::string WebServer::url(std::string_view pathAndQuery) {
    // The slash is ensured here too, so the join holds for a base address that was not set through
    // setAddress.
    return withFinalSlash(OnlineHooks::baseAddress) + std::string(pathAndQuery);
}

void WebServer::get(std::string_view pathAndQuery, Answered answered, Failed failed) {
    platform::HttpRequest request;
    request.url = url(pathAndQuery);
    send(std::move(request), std::move(answered), std::move(failed));
}

void WebServer::post(std::string_view path, Headers headers, std::string body, Answered answered,
                     Failed failed) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = url(path);
    request.headers = std::move(headers);
    request.body = std::move(body);
    send(std::move(request), std::move(answered), std::move(failed));
}

}  // namespace farm
