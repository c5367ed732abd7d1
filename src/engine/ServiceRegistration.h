#pragma once

namespace engine {

/// Keeps a listener registered with a service while it lives: a component holds one as a field,
/// so that the service never calls a listener whose scene is gone. Moving hands the registration
/// over; ending it (or Reset) takes the listener off the service's list, also from inside one of
/// the service's callbacks. The service makes them and answers `Remove(Listener&)`.
template <class Service, class Listener>
class ServiceRegistration {
public:
    ServiceRegistration() = default;
    ServiceRegistration(ServiceRegistration&& other) noexcept : service_(other.service_), listener_(other.listener_) {
        other.service_ = nullptr;
        other.listener_ = nullptr;
    }
    ServiceRegistration& operator=(ServiceRegistration&& other) noexcept {
        if (this != &other) {
            Reset();
            service_ = other.service_;
            listener_ = other.listener_;
            other.service_ = nullptr;
            other.listener_ = nullptr;
        }
        return *this;
    }
    ServiceRegistration(const ServiceRegistration&) = delete;
    ServiceRegistration& operator=(const ServiceRegistration&) = delete;
    ~ServiceRegistration() { Reset(); }

    bool active() const { return service_ != nullptr; }
    void Reset() {
        if (service_) service_->Remove(*listener_);
        service_ = nullptr;
        listener_ = nullptr;
    }

private:
    friend Service;
    ServiceRegistration(Service& service, Listener& listener) : service_(&service), listener_(&listener) {}
    Service* service_ = nullptr;
    Listener* listener_ = nullptr;
};

}  // namespace engine
