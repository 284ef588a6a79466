#pragma once

#include <tuple>

namespace tamblor::platform {

/// `Signature<F>::Parameters` is the tuple of what a function, a method or a lambda declares.
template <class F>
struct Signature : Signature<decltype(&F::operator())> {};

template <class R, class... A, bool NoThrow>
struct Signature<R (*)(A...) noexcept(NoThrow)> {
    using Parameters = std::tuple<A...>;
};

template <class R, class C, class... A, bool NoThrow>
struct Signature<R (C::*)(A...) noexcept(NoThrow)> : Signature<R (*)(A...)> {};

template <class R, class C, class... A, bool NoThrow>
struct Signature<R (C::*)(A...) const noexcept(NoThrow)> : Signature<R (*)(A...)> {};

} // namespace tamblor::platform
