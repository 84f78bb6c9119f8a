// Android calls through JNI. Every local reference made here is deleted before returning, and a
// Java exception is cleared and reported as a failure, so a missing class never ends the game.
#ifdef __ANDROID__
#include "engine/platform/AndroidPlatform.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Most JNI calls are not allowed while a Java exception is pending, so it is cleared here before
// anything else runs. The text in what only names the step for the log.
bool failed(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    Log::warning(std::string("android: ") + what + " failed");
    return true;
}

}  // namespace

void AndroidPlatform::toast(const std::string& message) {
    // SDL posts the toast to the activity's user-interface thread, as Android requires; 0 is short.
    if (SDL_AndroidShowToast(message.c_str(), 0, -1, 0, 0) != 0) Log::warning("android: toast failed");
}

// SDL_OpenURL gives 0 when the request was handed over, which says nothing about whether the page
// opened.
bool AndroidPlatform::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

std::string AndroidPlatform::packageName() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    // SDL hands out a new local reference to the activity, which is why it is deleted at the end.
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    // An empty string is this method's sign of failure, here and when a later call goes wrong.
    if (!env || !activity) return {};
    std::string name;
    jclass activityClass = env->GetObjectClass(activity);
    // A method that is not found yields null and leaves an exception pending; the call is then
    // skipped, and failed() clears the exception.
    jmethodID getContext = env->GetMethodID(activityClass, "getApplicationContext", "()Landroid/content/Context;");
    jobject context = getContext ? env->CallObjectMethod(activity, getContext) : nullptr;
    // failed() stands first so that it runs, and clears an exception, even when context is null.
    if (!failed(env, "getApplicationContext") && context) {
        jclass contextClass = env->GetObjectClass(context);
        jmethodID getName = env->GetMethodID(contextClass, "getPackageName", "()Ljava/lang/String;");
        auto jname = getName ? static_cast<jstring>(env->CallObjectMethod(context, getName)) : nullptr;
        if (!failed(env, "getPackageName") && jname) {
            const char* chars = env->GetStringUTFChars(jname, nullptr);
            // Copied into the string before the release below, after which chars is no longer
            // valid.
            name = chars;
            env->ReleaseStringUTFChars(jname, chars);
            env->DeleteLocalRef(jname);
        }
        env->DeleteLocalRef(contextClass);
        env->DeleteLocalRef(context);
    }
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
    return name;
}

// Builds a plain-text send intent, wraps it in Android's chooser and starts that from the
// activity. True means the chooser was started, not that the user shared anything.
bool AndroidPlatform::share(const std::string& subject, const std::string& text, const std::string& chooserTitle) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    bool ok = false;
    jclass intentClass = env->FindClass("android/content/Intent");
    if (!failed(env, "Intent class") && intentClass) {
        jmethodID init = env->GetMethodID(intentClass, "<init>", "()V");
        jmethodID setAction =
            env->GetMethodID(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;");
        jmethodID setType = env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;");
        // putExtra has many overloads in Java; this signature picks the one taking two strings.
        jmethodID putExtra =
            env->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
        // createChooser is static, so it needs the static lookup and is later called on the class.
        // Its title is a CharSequence, which a Java string satisfies.
        jmethodID createChooser = env->GetStaticMethodID(
            intentClass, "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
        jobject intent = env->NewObject(intentClass, init);
        // Reads one of Intent's string constants by name; the caller owns the local reference it
        // returns.
        auto field = [&](const char* name) {
            jfieldID id = env->GetStaticFieldID(intentClass, name, "Ljava/lang/String;");
            return static_cast<jstring>(env->GetStaticObjectField(intentClass, id));
        };
        jstring actionSend = field("ACTION_SEND"), extraSubject = field("EXTRA_SUBJECT"),
                extraText = field("EXTRA_TEXT");
        jstring type = env->NewStringUTF("text/plain");
        jstring jsubject = env->NewStringUTF(subject.c_str()), jtext = env->NewStringUTF(text.c_str());
        jstring jtitle = env->NewStringUTF(chooserTitle.c_str());
        // These setters return the intent itself as a further local reference, which is dropped at
        // once; the one in intent stays in use.
        env->DeleteLocalRef(env->CallObjectMethod(intent, setAction, actionSend));
        env->DeleteLocalRef(env->CallObjectMethod(intent, setType, type));
        env->DeleteLocalRef(env->CallObjectMethod(intent, putExtra, extraSubject, jsubject));
        env->DeleteLocalRef(env->CallObjectMethod(intent, putExtra, extraText, jtext));
        jobject chooser = env->CallStaticObjectMethod(intentClass, createChooser, intent, jtitle);
        // Without a chooser nothing is started and ok stays false, but the references below are
        // still released.
        if (!failed(env, "share intent") && chooser) {
            jclass activityClass = env->GetObjectClass(activity);
            jmethodID start = env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V");
            env->CallVoidMethod(activity, start, chooser);
            ok = !failed(env, "startActivity");
            env->DeleteLocalRef(activityClass);
            env->DeleteLocalRef(chooser);
        }
        // Gathers the references made above so that each is deleted once; null ones are passed
        // over.
        for (jobject o : {static_cast<jobject>(actionSend), static_cast<jobject>(extraSubject),
                          static_cast<jobject>(extraText), static_cast<jobject>(type), static_cast<jobject>(jsubject),
                          static_cast<jobject>(jtext), static_cast<jobject>(jtitle), intent})
            if (o) env->DeleteLocalRef(o);
        env->DeleteLocalRef(intentClass);
    }
    env->DeleteLocalRef(activity);
    return ok;
}

}  // namespace engine
#endif
